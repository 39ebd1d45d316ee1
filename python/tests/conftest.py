"""Shared fixtures: the source tree, chartplug-render, and renders to compare."""

import os
import subprocess

import numpy as np
import pytest

SOURCE_DIR = os.environ.get("CHARTPLUG_SOURCE_DIR",
                            os.path.dirname(os.path.dirname(os.path.dirname(
                                os.path.abspath(__file__)))))
EXAMPLES = os.path.join(SOURCE_DIR, "examples")


@pytest.fixture(scope="session")
def render_tool():
    tool = os.environ.get("CHARTPLUG_RENDER")
    if not tool or not os.path.isfile(tool):
        pytest.skip("CHARTPLUG_RENDER does not name chartplug-render (ctest sets it)")
    return tool


@pytest.fixture
def rendered_by_tool(render_tool, tmp_path):
    """The bytes chartplug-render writes for a description file (and its arguments)."""
    def render(description, *args, suffix=".png"):
        out = tmp_path / ("tool" + suffix)
        done = subprocess.run([render_tool, str(description), "-o", str(out), *args],
                              capture_output=True, text=True)
        assert done.returncode == 0, done.stderr
        return out.read_bytes()
    return render


def pixels(chart, scale=1):
    return chart.to_array(scale=scale)


def same_picture(a, b):
    """Pixel equality, with the count of differing pixels in the failure message."""
    assert a.shape == b.shape
    differing = int(np.any(a != b, axis=2).sum())
    assert differing == 0, f"{differing} pixels differ"
