"""A folder that refuses new files while its files stay writable: the one
place where an INI save writes in place. Wine cannot make one from inside."""
import contextlib
import os
import shutil
import subprocess

import harness


def refuse_new_files(folder):
    """Makes `folder` refuse new files while its files stay writable; returns
    the function that undoes it, or None where this machine cannot."""
    if os.geteuid() != 0:
        os.chmod(folder, 0o555)
        undo = lambda: os.chmod(folder, 0o755)  # noqa: E731
    else:
        # File modes do not bind root; the immutable attribute does.
        if subprocess.run(["chattr", "+i", folder], capture_output=True).returncode != 0:
            return None
        undo = lambda: subprocess.run(["chattr", "-i", folder], check=False)  # noqa: E731
    probe = os.path.join(folder, "probe")
    try:
        open(probe, "x").close()
    except OSError:
        return undo
    os.remove(probe)
    undo()
    return None


@contextlib.contextmanager
def refusing_folder(ini_bytes):
    """A fresh folder that holds only "IconConfig.ini" with `ini_bytes` and
    refuses new files, with the build's Wine prefix ready; yields the file's
    path, or None where this machine cannot make one. Afterwards every Wine
    process of the prefix is ended and the folder removed."""
    tools = os.path.join(harness.SOURCE, "tools", "wineenv.sh")
    subprocess.run(["bash", "-c", 'source "$0"; wineenv_use "$1" "$2"', tools, harness.ARCH, harness.BUILD],
                   check=True)
    folder = harness.fresh_dir("lumora-ini-")
    ini = os.path.join(folder, "IconConfig.ini")
    with open(ini, "wb") as f:
        f.write(ini_bytes)
    undo = refuse_new_files(folder)
    try:
        yield ini if undo else None
    finally:
        if undo:
            undo()
            harness.kill_wine()
        shutil.rmtree(folder)
