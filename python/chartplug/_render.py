"""Finds the plug-in and the viewer the way the command-line tools do, and renders."""

import os
import shutil

from . import _chartplug
from . import _location

HERE = os.path.dirname(os.path.abspath(__file__))


def _located(path):
    return os.path.normpath(os.path.join(HERE, path)) if _location.RELATIVE else path


def plugin_path():
    """The plug-in to load: $CHARTPLUG_PLUGIN when set (the pipeline checks it), else the
    one installed with (or built beside) the package, else the tools' own search."""
    if os.environ.get("CHARTPLUG_PLUGIN"):
        return ""
    path = _located(_location.PLUGIN)
    return path if os.path.isfile(path) else ""


def viewer_path():
    """chartplug-view: $CHARTPLUG_VIEW, the one installed with the package, or PATH's."""
    for path in (os.environ.get("CHARTPLUG_VIEW"), _located(_location.VIEWER),
                 shutil.which("chartplug-view")):
        if path and os.path.isfile(path) and os.access(path, os.X_OK):
            return path
    raise FileNotFoundError("cannot find chartplug-view (set CHARTPLUG_VIEW to its path)")


def render(text, source, base_dir, data, fmt, scale):
    return _chartplug.render(text, source, base_dir, data, fmt, scale, plugin_path())
