"""save: formats, failures without partial files; gallery descriptions as chartplug-render."""

import os
import subprocess
import sys

import pytest

import chartplug as cp
from conftest import EXAMPLES

GALLERY = ["line-stocks", "bars-degrees", "contours-elevation", "contact-points-elevation",
           "error-bars", "legend-left", "line-gaps", "selection", "styles", "zoomed-view",
           "free-labels", "figure-four-charts", "kinds-default-hidden-errors"]


RENDER_IN_NEW_PROCESS = ("import sys, chartplug as cp; "
                         "sys.stdout.buffer.write(cp.Chart.from_description(sys.argv[1]).to_png())")


@pytest.mark.parametrize("name", GALLERY)
def test_gallery_descriptions_match_chartplug_render(name, rendered_by_tool):
    # Each in a process of its own, as the tool renders it: Qt's glyph cache makes text
    # drawn after other charts differ by a shade in a few pixels.
    path = os.path.join(EXAMPLES, name + ".json")
    done = subprocess.run([sys.executable, "-c", RENDER_IN_NEW_PROCESS, path],
                          capture_output=True, check=True)
    assert done.stdout == rendered_by_tool(path)


def chart():
    return cp.Chart(title="f").line([0, 1], [1, 0])


def test_save_refuses_an_unknown_extension_and_writes_nothing(tmp_path):
    with pytest.raises(ValueError, match=r"unknown output format .*\.png, \.svg or \.pdf"):
        chart().save(tmp_path / "chart.jpg")
    assert os.listdir(tmp_path) == []


def test_a_file_that_cannot_be_written_is_an_os_error_naming_it(tmp_path):
    target = tmp_path / "missing" / "chart.png"
    with pytest.raises(OSError) as raised:
        chart().save(target)
    assert raised.value.filename == str(target)
    assert str(target) in str(raised.value)
    readonly = tmp_path / "ro"
    readonly.mkdir()
    readonly.chmod(0o500)
    try:
        if os.access(readonly, os.W_OK):
            pytest.skip("running as a user who may write anywhere")
        with pytest.raises(PermissionError):
            chart().save(readonly / "c.svg")
        assert os.listdir(readonly) == []
    finally:
        readonly.chmod(0o700)


def test_a_failed_render_leaves_an_existing_file_as_it_was(tmp_path):
    target = tmp_path / "chart.png"
    target.write_bytes(b"old")
    with pytest.raises(ValueError):
        cp.Chart().line([0], [1], colour="red").save(target)
    with pytest.raises(ValueError, match="scale"):
        chart().save(target, scale=11)
    assert target.read_bytes() == b"old"
    assert sorted(os.listdir(tmp_path)) == ["chart.png"]
    chart().save(target)
    assert target.read_bytes() == chart().to_png()
    assert oct(target.stat().st_mode & 0o777) != oct(0o600)


def test_scale_of_a_vector_file_is_a_warning(tmp_path):
    with pytest.warns(cp.ChartWarning, match="scale changes PNG output only"):
        chart().save(tmp_path / "c.svg", scale=2)
    assert (tmp_path / "c.svg").read_bytes() == chart().to_svg()
