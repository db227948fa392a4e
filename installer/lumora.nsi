; The Lumora installer, built on Linux by installer/make_package.py:
;   makensis -INPUTCHARSET UTF8 -DVERSION=x.y.z -DARCH=i686|x86_64 -DSTAGE=<folder>
;            -DOUTFILE=<setup.exe> [-DTARGET=amd64-unicode] [-DCOMPRESSOR=zlib] lumora.nsi
; STAGE holds the programs, the guide, layout\ (the starting layout) and
; simulated\ (the stand-in device libraries).
;
; Silent switches: /S, /AUTOSTART, /SHELL, /SIMULATED, and /D=folder last.
; Without a switch, a silent upgrade keeps what the previous install set.

Unicode true
!ifdef TARGET
  Target ${TARGET}
!endif
!ifdef COMPRESSOR
  SetCompressor /SOLID ${COMPRESSOR}
!else
  SetCompressor /SOLID lzma
!endif

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WinVer.nsh
!include x64.nsh
!include nsDialogs.nsh
!include WinMessages.nsh

!define PRODUCT "Lumora"
!define OURKEY "Software\Lumora"
!define UNINSTKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Lumora"
!define WINLOGON "Software\Microsoft\Windows NT\CurrentVersion\Winlogon"
!define RUNKEY "Software\Microsoft\Windows\CurrentVersion\Run"
; The class of Lumora's main frame window.
!define FRAME_CLASS "LumoraFrame"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
; Lumora rewrites its INI files and saves icon pictures beside itself, so it
; lives where the user may write, and its options are the user's own.
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\${PRODUCT}"
InstallDirRegKey HKCU "${OURKEY}" "InstallDir"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} ${VERSION} (${ARCH}) setup"
VIAddVersionKey /LANG=0 "LegalCopyright" "${PRODUCT}"

Var OptAutostart
Var OptShell
Var WasRunning
Var Box

!define MUI_ABORTWARNING
!define MUI_LANGDLL_REGISTRY_ROOT HKCU
!define MUI_LANGDLL_REGISTRY_KEY "${OURKEY}"
!define MUI_LANGDLL_REGISTRY_VALUENAME "Language"
!define MUI_COMPONENTSPAGE_SMALLDESC

!define MUI_WELCOMEPAGE_TEXT "$(TextWelcome)"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
Page custom AutostartPage AutostartPageLeave
Page custom ShellPage ShellPageLeave
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!define MUI_UNCONFIRMPAGE_TEXT_TOP "$(TextUninstallKeeps)"
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_RESERVEFILE_LANGDLL

; ---- Texts ----
LangString TextWelcome ${LANG_ENGLISH} "This installs ${PRODUCT} ${VERSION} (${ARCH}), a home screen for touch tablets.$\r$\n$\r$\nA first install brings the demo layout as a start. Installing over an earlier version replaces only the programs: the INI files and every picture stay as they are. A running ${PRODUCT} is closed first and started again afterwards."
LangString TextWelcome ${LANG_SIMPCHINESE} "本程序将安装 ${PRODUCT} ${VERSION} (${ARCH})，一个用于触摸平板电脑的主屏幕。$\r$\n$\r$\n首次安装时附带演示布局作为起点。覆盖安装旧版本时只替换程序：INI 文件和所有图片保持不变。正在运行的 ${PRODUCT} 会先被关闭，安装完成后重新启动。"
LangString SecPrograms ${LANG_ENGLISH} "${PRODUCT} programs"
LangString SecPrograms ${LANG_SIMPCHINESE} "${PRODUCT} 程序"
LangString SecProgramsDesc ${LANG_ENGLISH} "Lumora.exe, Tapwire.dll, IEKeyWatch.exe, lumora-check.exe and the installation guide; the demo layout on a first install."
LangString SecProgramsDesc ${LANG_SIMPCHINESE} "Lumora.exe、Tapwire.dll、IEKeyWatch.exe、lumora-check.exe 和安装说明；首次安装时附带演示布局。"
LangString SecSimulated ${LANG_ENGLISH} "Simulated device libraries (for an ordinary PC)"
LangString SecSimulated ${LANG_SIMPCHINESE} "模拟设备库（用于普通电脑）"
LangString SecSimulatedDesc ${LANG_ENGLISH} "A tablet brings its own ecdriver.dll and inpout32.dll. Choose this only to try the home screen on an ordinary PC: it installs stand-ins for both."
LangString SecSimulatedDesc ${LANG_SIMPCHINESE} "平板电脑自带 ecdriver.dll 和 inpout32.dll。仅在普通电脑上试用主屏幕时选择此项：它会安装两者的模拟版本。"
LangString AutostartTitle ${LANG_ENGLISH} "Start at sign-in"
LangString AutostartTitle ${LANG_SIMPCHINESE} "登录时启动"
LangString AutostartSubtitle ${LANG_ENGLISH} "Whether ${PRODUCT} starts when you sign in."
LangString AutostartSubtitle ${LANG_SIMPCHINESE} "登录时是否启动 ${PRODUCT}。"
LangString AutostartText ${LANG_ENGLISH} "${PRODUCT} can start by itself each time you sign in, beside the usual desktop. Silent installs: /AUTOSTART."
LangString AutostartText ${LANG_SIMPCHINESE} "${PRODUCT} 可以在每次登录时自动启动，与通常的桌面并存。静默安装：/AUTOSTART。"
LangString AutostartCheck ${LANG_ENGLISH} "Start ${PRODUCT} when I sign in"
LangString AutostartCheck ${LANG_SIMPCHINESE} "登录时启动 ${PRODUCT}"
LangString ShellTitle ${LANG_ENGLISH} "Shell"
LangString ShellTitle ${LANG_SIMPCHINESE} "外壳"
LangString ShellSubtitle ${LANG_ENGLISH} "Whether ${PRODUCT} replaces the usual desktop."
LangString ShellSubtitle ${LANG_SIMPCHINESE} "是否用 ${PRODUCT} 取代通常的桌面。"
LangString ShellText ${LANG_ENGLISH} "${PRODUCT} can be your shell in place of the usual desktop, from your next sign-in: there is then no taskbar and no Start menu. The uninstaller puts back the shell you have now. Silent installs: /SHELL."
LangString ShellText ${LANG_SIMPCHINESE} "从下次登录起，${PRODUCT} 可以作为您的外壳取代通常的桌面：届时没有任务栏，也没有开始菜单。卸载程序会恢复您现在的外壳。静默安装：/SHELL。"
LangString ShellCheck ${LANG_ENGLISH} "Make ${PRODUCT} my shell"
LangString ShellCheck ${LANG_SIMPCHINESE} "将 ${PRODUCT} 设为我的外壳"
LangString TextNeed64 ${LANG_ENGLISH} "This is the installer for 64-bit Windows, and this Windows is 32-bit. Please use the i686 installer of ${PRODUCT}."
LangString TextNeed64 ${LANG_SIMPCHINESE} "这是 64 位 Windows 的安装程序，而本机的 Windows 是 32 位的。请使用 ${PRODUCT} 的 i686 安装程序。"
!if ${ARCH} == x86_64
LangString TextOldWindows ${LANG_ENGLISH} "${PRODUCT} for x86_64 needs Windows 7 with Service Pack 1 or later."
LangString TextOldWindows ${LANG_SIMPCHINESE} "x86_64 版 ${PRODUCT} 需要 Windows 7 Service Pack 1 或更高版本。"
!else
LangString TextOldWindows ${LANG_ENGLISH} "${PRODUCT} needs Windows XP with Service Pack 3 or later."
LangString TextOldWindows ${LANG_SIMPCHINESE} "${PRODUCT} 需要 Windows XP Service Pack 3 或更高版本。"
!endif
LangString TextClosing ${LANG_ENGLISH} "Closing ${PRODUCT}..."
LangString TextClosing ${LANG_SIMPCHINESE} "正在关闭 ${PRODUCT}..."
LangString TextLayoutKept ${LANG_ENGLISH} "A layout exists: its INI files and pictures are kept."
LangString TextLayoutKept ${LANG_SIMPCHINESE} "已有布局：保留其 INI 文件和图片。"
LangString TextUninstallKeeps ${LANG_ENGLISH} "This removes the ${PRODUCT} programs, the start at sign-in and the shell setting (the shell you had before comes back). The layout stays in the folder: the INI files and every picture."
LangString TextUninstallKeeps ${LANG_SIMPCHINESE} "这将删除 ${PRODUCT} 程序、登录时启动和外壳设置（恢复之前的外壳）。布局保留在文件夹中：INI 文件和所有图片。"

; ---- Shared by the installer and the uninstaller ----

; Closes a running Lumora and waits until its program file can be replaced;
; $WasRunning tells whether one ran.
!macro CLOSE_LUMORA UN
Function ${UN}CloseLumora
  StrCpy $WasRunning 0
  FindWindow $0 "${FRAME_CLASS}"
  ${If} $0 == 0
    Return
  ${EndIf}
  StrCpy $WasRunning 1
  DetailPrint "$(TextClosing)"
  SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=5000
  ; A minute at most: a busy tablet may take a while to let go.
  StrCpy $1 0
  ${Do}
    FindWindow $0 "${FRAME_CLASS}"
    ${If} $0 == 0
      ${IfNot} ${FileExists} "$INSTDIR\Lumora.exe"
        ${Break}
      ${EndIf}
      ; The window goes before the process lets go of the program file.
      ClearErrors
      FileOpen $2 "$INSTDIR\Lumora.exe" a
      ${IfNot} ${Errors}
        FileClose $2
        ${Break}
      ${EndIf}
    ${ElseIf} $1 = 50
      SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=5000
    ${EndIf}
    IntOp $1 $1 + 1
    ${If} $1 > 600
      ${Break}
    ${EndIf}
    Sleep 100
  ${Loop}
FunctionEnd
!macroend
!insertmacro CLOSE_LUMORA ""
!insertmacro CLOSE_LUMORA "un."

; Takes the shell setting back if it is ours: the value from before the
; install returns, or none when there was none. A shell the user chose since
; is left alone.
!macro RESTORE_SHELL UN
Function ${UN}RestoreShell
  ClearErrors
  ReadRegStr $0 HKCU "${WINLOGON}" "Shell"
  ${If} ${Errors}
    Return
  ${EndIf}
  ReadRegStr $1 HKCU "${OURKEY}" "Shell"
  ${If} $1 == ""
  ${OrIf} $0 != $1
    Return
  ${EndIf}
  ReadRegDWORD $2 HKCU "${OURKEY}" "PreviousShellSet"
  ${If} $2 = 1
    ReadRegStr $3 HKCU "${OURKEY}" "PreviousShell"
    WriteRegStr HKCU "${WINLOGON}" "Shell" $3
  ${Else}
    DeleteRegValue HKCU "${WINLOGON}" "Shell"
  ${EndIf}
  DeleteRegValue HKCU "${OURKEY}" "Shell"
  DeleteRegValue HKCU "${OURKEY}" "PreviousShell"
  DeleteRegValue HKCU "${OURKEY}" "PreviousShellSet"
FunctionEnd
!macroend
!insertmacro RESTORE_SHELL ""
!insertmacro RESTORE_SHELL "un."

!macro REFUSE TEXT
  MessageBox MB_OK|MB_ICONSTOP "${TEXT}" /SD IDOK
  Abort
!macroend

; Conditions chain left to right here, so each refusal has its own test.
!macro CHECK_WINDOWS
!if ${ARCH} == x86_64
  ${IfNot} ${RunningX64}
    !insertmacro REFUSE "$(TextNeed64)"
  ${EndIf}
  ${If} ${AtMostWinVista}
    !insertmacro REFUSE "$(TextOldWindows)"
  ${EndIf}
  ${If} ${IsWin7}
  ${AndIf} ${AtMostServicePack} 0
    !insertmacro REFUSE "$(TextOldWindows)"
  ${EndIf}
!else
  ${If} ${AtMostWin2000}
    !insertmacro REFUSE "$(TextOldWindows)"
  ${EndIf}
  ${If} ${IsWinXP}
  ${AndIf} ${AtMostServicePack} 2
    !insertmacro REFUSE "$(TextOldWindows)"
  ${EndIf}
!endif
!macroend

; ---- Installer ----

Section "!$(SecPrograms)" SecPrograms
  SectionIn RO
  Call CloseLumora
  SetOutPath "$INSTDIR"
  SetOverwrite on
  File "${STAGE}\Lumora.exe"
  File "${STAGE}\Tapwire.dll"
  File "${STAGE}\IEKeyWatch.exe"
  File "${STAGE}\lumora-check.exe"
  File "${STAGE}\installation.md"

  ; The demo is only a start: any layout INI file means the folder holds a
  ; layout of its own, and then nothing of the demo is written. Even so, no
  ; file that exists is ever overwritten.
  ${If} ${FileExists} "$INSTDIR\system.ini"
  ${OrIf} ${FileExists} "$INSTDIR\IconConfig.ini"
  ${OrIf} ${FileExists} "$INSTDIR\ShotCutConfig.ini"
    DetailPrint "$(TextLayoutKept)"
  ${Else}
    SetOverwrite off
    File /r "${STAGE}\layout\*.*"
    SetOverwrite on
  ${EndIf}

  WriteUninstaller "$INSTDIR\Uninstall.exe"
  WriteRegStr HKCU "${OURKEY}" "InstallDir" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTKEY}" "DisplayName" "${PRODUCT} ${VERSION} (${ARCH})"
  WriteRegStr HKCU "${UNINSTKEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTKEY}" "Publisher" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTKEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTKEY}" "DisplayIcon" "$INSTDIR\Lumora.exe"
  WriteRegStr HKCU "${UNINSTKEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTKEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTKEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTKEY}" "NoRepair" 1
SectionEnd

Section /o "$(SecSimulated)" SecSimulated
  SetOutPath "$INSTDIR"
  SetOverwrite on
  File "${STAGE}\simulated\ecdriver.dll"
  File "${STAGE}\simulated\inpout32.dll"
  ; The stand-in controller's registers are state of their own.
  SetOverwrite off
  File "${STAGE}\simulated\ecdriver.regs"
  SetOverwrite on
  WriteRegDWORD HKCU "${OURKEY}" "Simulated" 1
SectionEnd

Section "-Options"
  StrCpy $0 '"$INSTDIR\Lumora.exe"'
  ${If} $OptAutostart = 1
    WriteRegStr HKCU "${RUNKEY}" "${PRODUCT}" $0
  ${Else}
    DeleteRegValue HKCU "${RUNKEY}" "${PRODUCT}"
  ${EndIf}

  ${If} $OptShell = 1
    ; Whatever shell is set now comes back on uninstall, unless it is ours
    ; already from an earlier install (and that one's record stays).
    ReadRegStr $1 HKCU "${OURKEY}" "Shell"
    ClearErrors
    ReadRegStr $2 HKCU "${WINLOGON}" "Shell"
    ${If} ${Errors}
      ${If} $1 == ""
        WriteRegDWORD HKCU "${OURKEY}" "PreviousShellSet" 0
        DeleteRegValue HKCU "${OURKEY}" "PreviousShell"
      ${EndIf}
    ${ElseIf} $2 != $1
    ${AndIf} $2 != $0
      WriteRegDWORD HKCU "${OURKEY}" "PreviousShellSet" 1
      WriteRegStr HKCU "${OURKEY}" "PreviousShell" $2
    ${EndIf}
    WriteRegStr HKCU "${WINLOGON}" "Shell" $0
    WriteRegStr HKCU "${OURKEY}" "Shell" $0
  ${Else}
    Call RestoreShell
  ${EndIf}

  ${If} $WasRunning = 1
    SetOutPath "$INSTDIR"
    Exec '"$INSTDIR\Lumora.exe"'
  ${EndIf}
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecPrograms} "$(SecProgramsDesc)"
  !insertmacro MUI_DESCRIPTION_TEXT ${SecSimulated} "$(SecSimulatedDesc)"
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; A switch stands alone: "/SHELL" does not match "/SHELLX".
!macro SWITCH NAME VAR
  ClearErrors
  ${GetOptions} $R0 "${NAME}" $R1
  ${IfNot} ${Errors}
  ${AndIf} $R1 == ""
    StrCpy ${VAR} 1
  ${EndIf}
!macroend

Function .onInit
  !insertmacro MUI_LANGDLL_DISPLAY
  !insertmacro CHECK_WINDOWS
!if ${ARCH} == x86_64
  SetRegView 64
!endif

  ; What an earlier install set stays the choice unless changed.
  StrCpy $OptAutostart 0
  StrCpy $OptShell 0
  ClearErrors
  ReadRegStr $0 HKCU "${RUNKEY}" "${PRODUCT}"
  ${IfNot} ${Errors}
    StrCpy $OptAutostart 1
  ${EndIf}
  ReadRegStr $0 HKCU "${OURKEY}" "Shell"
  ReadRegStr $1 HKCU "${WINLOGON}" "Shell"
  ${If} $0 != ""
  ${AndIf} $0 == $1
    StrCpy $OptShell 1
  ${EndIf}
  ReadRegDWORD $0 HKCU "${OURKEY}" "Simulated"
  ${If} $0 = 1
    SectionSetFlags ${SecSimulated} ${SF_SELECTED}
  ${EndIf}

  ${GetParameters} $R0
  !insertmacro SWITCH "/AUTOSTART" $OptAutostart
  !insertmacro SWITCH "/SHELL" $OptShell
  StrCpy $R2 0
  !insertmacro SWITCH "/SIMULATED" $R2
  ${If} $R2 = 1
    SectionSetFlags ${SecSimulated} ${SF_SELECTED}
  ${EndIf}
FunctionEnd

!macro OPTION_PAGE NAME VAR
Function ${NAME}Page
  !insertmacro MUI_HEADER_TEXT "$(${NAME}Title)" "$(${NAME}Subtitle)"
  nsDialogs::Create 1018
  Pop $0
  ${If} $0 == error
    Abort
  ${EndIf}
  ${NSD_CreateLabel} 0 0 100% 48u "$(${NAME}Text)"
  Pop $0
  ${NSD_CreateCheckbox} 0 56u 100% 12u "$(${NAME}Check)"
  Pop $Box
  ${If} ${VAR} = 1
    ${NSD_Check} $Box
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function ${NAME}PageLeave
  ${NSD_GetState} $Box $0
  ${If} $0 = ${BST_CHECKED}
    StrCpy ${VAR} 1
  ${Else}
    StrCpy ${VAR} 0
  ${EndIf}
FunctionEnd
!macroend
!insertmacro OPTION_PAGE Autostart $OptAutostart
!insertmacro OPTION_PAGE Shell $OptShell

; ---- Uninstaller ----

Function un.onInit
  !insertmacro MUI_UNGETLANGUAGE
!if ${ARCH} == x86_64
  SetRegView 64
!endif
FunctionEnd

Section "Uninstall"
  Call un.CloseLumora
  Delete "$INSTDIR\Lumora.exe"
  Delete "$INSTDIR\Tapwire.dll"
  Delete "$INSTDIR\IEKeyWatch.exe"
  Delete "$INSTDIR\lumora-check.exe"
  Delete "$INSTDIR\installation.md"
  ; Only stand-ins this installer put there: a tablet's own libraries stay.
  ReadRegDWORD $0 HKCU "${OURKEY}" "Simulated"
  ${If} $0 = 1
    Delete "$INSTDIR\ecdriver.dll"
    Delete "$INSTDIR\inpout32.dll"
    Delete "$INSTDIR\ecdriver.regs"
  ${EndIf}

  ReadRegStr $0 HKCU "${RUNKEY}" "${PRODUCT}"
  ${If} $0 == '"$INSTDIR\Lumora.exe"'
    DeleteRegValue HKCU "${RUNKEY}" "${PRODUCT}"
  ${EndIf}
  Call un.RestoreShell

  DeleteRegKey HKCU "${UNINSTKEY}"
  DeleteRegKey HKCU "${OURKEY}"
  Delete "$INSTDIR\Uninstall.exe"
  ; Only when empty: the layout stays.
  RMDir "$INSTDIR"
SectionEnd
