# Shared build helpers.

# Sorts the sources of the given folders into a platform-free library and a
# Win32 library. A folder's "*_win.cpp" files are Win32-only; its other .cpp
# files are platform-free and build natively too.
function(lumora_library core_target win_target)
  set(core_sources)
  set(win_sources)
  foreach(dir IN LISTS ARGN)
    file(GLOB all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    foreach(f IN LISTS all)
      if(f MATCHES "_win\\.cpp$")
        list(APPEND win_sources ${f})
      else()
        list(APPEND core_sources ${f})
      endif()
    endforeach()
  endforeach()
  add_library(${core_target} STATIC ${core_sources})
  target_include_directories(${core_target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  if(WIN32)
    add_library(${win_target} STATIC ${win_sources})
    target_link_libraries(${win_target} PUBLIC ${core_target}
      gdiplus msimg32 comdlg32 shell32 ole32 oleaut32 uuid winmm powrprof shlwapi gdi32 user32 advapi32)
  endif()
endfunction()

# Adds every sub-folder of the current folder that has a CMakeLists.txt.
function(lumora_add_subfolders)
  file(GLOB lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(l IN LISTS lists)
    get_filename_component(d ${l} DIRECTORY)
    add_subdirectory(${d})
  endforeach()
endfunction()

# Registers every test_*.py of the current folder as the test <prefix>_<name>,
# told where the sources and this build are and which Wine architecture to use.
# The tests named after DESKTOP run a second time, as <prefix>_desktop_<name>,
# inside a Wine virtual desktop as ./run shows the program.
function(lumora_add_python_tests prefix)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "DESKTOP")
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.py)
  set(env "LUMORA_SOURCE=${CMAKE_SOURCE_DIR};LUMORA_BUILD=${CMAKE_BINARY_DIR};LUMORA_ARCH=${LUMORA_WINE_ARCH}")
  foreach(t IN LISTS tests)
    get_filename_component(name ${t} NAME_WE)
    add_test(NAME ${prefix}_${name} COMMAND ${Python3_EXECUTABLE} -u ${t})
    set_tests_properties(${prefix}_${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600)
    if(name IN_LIST arg_DESKTOP)
      add_test(NAME ${prefix}_desktop_${name} COMMAND ${Python3_EXECUTABLE} -u ${t})
      set_tests_properties(${prefix}_desktop_${name} PROPERTIES
        ENVIRONMENT "${env};LUMORA_DESKTOP=lumora-test,1024x600" TIMEOUT 600)
    endif()
  endforeach()
endfunction()

# A shipped program's debugging information moves to "<program>.debug" beside
# it, which debuggers find through a link in the program. Wine copies the
# whole image into memory at start, debugging sections included: for
# Lumora.exe that was 14 MB and about 20 ms of every start.
function(lumora_split_debug_info target)
  if(WIN32 AND CMAKE_OBJCOPY)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE_NAME:${target}> $<TARGET_FILE_NAME:${target}>.debug
      COMMAND ${CMAKE_OBJCOPY} --strip-debug --add-gnu-debuglink=$<TARGET_FILE_NAME:${target}>.debug
              $<TARGET_FILE_NAME:${target}>
      WORKING_DIRECTORY $<TARGET_FILE_DIR:${target}>
      VERBATIM)
  endif()
endfunction()

# Links the answers to imports that the oldest supported Windows lacks
# (src/compat) into a Windows program, ahead of every library: a function the
# toolchain's own libraries import is then taken from them, not from the system.
function(lumora_use_compat target)
  if(WIN32)
    target_link_libraries(${target} PRIVATE lumora_compat)
  endif()
endfunction()
