"""cmake --install puts a package that works from its prefix, wherever the prefix moves."""

import os
import shutil
import subprocess
import sys

import pytest

PROBE = ("import chartplug as cp, chartplug._render as r; "
         "print(r.plugin_path()); print(len(cp.Chart().line([0, 1], [1, 0]).to_png()))")


def test_the_installed_package_finds_its_plugin_after_the_prefix_moved(tmp_path):
    build = os.environ.get("CHARTPLUG_BUILD_DIR")
    cmake = os.environ.get("CMAKE_COMMAND", "cmake")
    if not build:
        pytest.skip("CHARTPLUG_BUILD_DIR is not set (ctest sets it)")
    prefix = tmp_path / "prefix"
    # cmake itself hangs with a sanitizer's runtime preloaded (sanitizer builds preload it).
    plain = {k: v for k, v in os.environ.items() if k != "LD_PRELOAD"}
    subprocess.run([cmake, "--install", build, "--prefix", str(prefix)], check=True,
                   capture_output=True, env=plain, timeout=120)
    moved = tmp_path / "moved"
    shutil.move(prefix, moved)
    packages = [p for p in moved.glob("lib/python3*/dist-packages") if (p / "chartplug").is_dir()]
    assert len(packages) == 1
    env = {k: v for k, v in os.environ.items() if k not in ("CHARTPLUG_PLUGIN", "PYTHONPATH")}
    env["PYTHONPATH"] = str(packages[0])
    done = subprocess.run([sys.executable, "-c", PROBE], env=env, cwd=tmp_path,
                          capture_output=True, text=True)
    assert done.returncode == 0, done.stderr
    plugin, size = done.stdout.split()
    assert plugin == str(moved / "lib" / "chartplug" / "libchartplug.so")
    assert int(size) > 0
    env["CHARTPLUG_PLUGIN"] = str(tmp_path / "no-such-plugin.so")
    done = subprocess.run([sys.executable, "-c", PROBE], env=env, cwd=tmp_path,
                          capture_output=True, text=True)
    assert done.returncode != 0
    assert "no-such-plugin.so: no plug-in at this path (given by CHARTPLUG_PLUGIN)" in done.stderr
