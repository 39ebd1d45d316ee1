"""The Chart's methods against the descriptions they stand for, and its outputs."""

import json
import os
import subprocess
import sys
import threading
import time
import warnings

import numpy as np
import pytest

import chartplug as cp
from conftest import EXAMPLES, same_picture


def described(d):
    return cp.Chart.from_description(d).to_array()


# Each case: a chart made by methods, and the description it stands for.
METHOD_CASES = {
    "line with fields": (
        lambda c: c.line([0, 1, 2], [1, 3, 2], name="a", line_width=2, color="#d62728"),
        {"series": [{"kind": "line", "name": "a", "lineWidth": 2, "color": "#d62728",
                     "data": [[0, 1], [1, 3], [2, 2]]}]}),
    "points, y alone": (
        lambda c: c.points([5, 3, 4], marker="circle", marker_size=4),
        {"series": [{"kind": "point", "marker": "circle", "markerSize": 4, "data": [5, 3, 4]}]}),
    "bars and text labels": (
        lambda c: c.bars([2, 1, 3], name="b").axis("bottom", text_labels=["x", "y", "z"]),
        {"axes": [{"edge": "bottom", "textLabels": ["x", "y", "z"]}],
         "series": [{"kind": "bar", "name": "b", "data": [2, 1, 3]}]}),
    "error bars": (
        lambda c: c.error_bars([1, 2, 3], [2, 3, 1], [0.5, 0.2, 0.3]),
        {"series": [{"kind": "point", "data": [[1, 2], [2, 3], [3, 1]],
                     "errors": [0.5, 0.2, 0.3]}]}),
    "contact points": (
        lambda c: c.contact_points([1, 2, 3], [1, 2, 1], size=0.2),
        {"series": [{"kind": "contactPoint", "size": 0.2, "data": [[1, 1], [2, 2], [3, 1]]}]}),
    "contour of a grid": (
        lambda c: c.contour(np.array([[0, 1, 2], [1, 2, 3], [2, 3, 4.0]]), x=(0, 2), y=(0, 2),
                            levels=[1.5, 2.5], fill="#2166ac33"),
        {"series": [{"kind": "contour", "levels": [1.5, 2.5], "fill": "#2166ac33",
                     "grid": {"values": [[0, 1, 2], [1, 2, 3], [2, 3, 4]], "x": [0, 2],
                              "y": [0, 2]}}]}),
    "contour polylines": (
        lambda c: c.contour(polylines=[[[2, 2], [8, 2], [8, 8], [2, 2]]]),
        {"series": [{"kind": "contour", "polylines": [[[2, 2], [8, 2], [8, 8], [2, 2]]]}]}),
    "axes, legend, labels, style, range, view": (
        lambda c: c.line([0, 1, 2], [1, 2, 0], name="n")
        .axis("left", title="USD", major_grid=True).axis("left", minor_ticks=True)
        .legend("top", title="T").label("here", (1, 2), "above")
        .style(background="#fdf6e3").range(x=(-1, 3)).view(crosshair=[1, 1])
        .set(subtitle="sub", palette="okabe-ito"),
        {"subtitle": "sub", "palette": "okabe-ito", "range": {"x": [-1, 3]},
         "axes": [{"edge": "left", "title": "USD", "majorGrid": True, "minorTicks": True}],
         "legend": {"position": "top", "title": "T"},
         "labels": [{"text": "here", "at": [1, 2], "position": "above"}],
         "style": {"background": "#fdf6e3"}, "view": {"crosshair": [1, 1]},
         "series": [{"kind": "line", "name": "n", "data": [[0, 1], [1, 2], [2, 0]]}]}),
    "series of any kind, texts and selection": (
        lambda c: c.series("default", [0, 1], [1, 2], text=["a", "b"], selected=[1],
                           point_labels="above").set(default_kind="line"),
        {"defaultKind": "line",
         "series": [{"kind": "default", "selected": [1], "pointLabels": "above",
                     "data": [[0, 1, "a"], [1, 2, "b"]]}]}),
}


@pytest.mark.parametrize("case", list(METHOD_CASES), ids=list(METHOD_CASES))
def test_methods_draw_the_description_they_stand_for(case):
    build, description = METHOD_CASES[case]
    chart = cp.Chart(title="t", size=(320, 240))
    build(chart)
    same_picture(chart.to_array(), described({"title": "t", "size": [320, 240], **description}))


def test_chart_and_chartplug_render_of_its_description_are_one_picture(tmp_path,
                                                                       rendered_by_tool):
    x = np.linspace(0, 3, 200, dtype=np.float32)
    y = np.sin(x).astype(np.float32)
    y[50:60] = np.nan
    chart = cp.Chart(title="Waves", size=(500, 300))
    chart.line(x, y, name="sin").error_bars([0.5, 1.5], [0.2, -0.4], [0.1, 0.2], name="e")
    chart.legend("bottom")
    chart.to_json(tmp_path / "chart.json")
    assert chart.to_png() == rendered_by_tool(tmp_path / "chart.json")
    assert chart.to_png(scale=2) == rendered_by_tool(tmp_path / "chart.json", "--scale", "2")


def test_save_writes_every_format_as_chartplug_render(tmp_path, rendered_by_tool):
    chart = cp.Chart(title="Formats").bars([3, 1, 2])
    chart.to_json(tmp_path / "c.json")
    for suffix, magic in ((".png", b"\x89PNG"), (".svg", b"<?xml"), (".pdf", b"%PDF")):
        chart.save(tmp_path / ("c" + suffix.upper()))
        data = (tmp_path / ("c" + suffix.upper())).read_bytes()
        assert data.startswith(magic)
        if suffix == ".png":
            assert data == rendered_by_tool(tmp_path / "c.json", suffix=suffix)
    chart.save(str(tmp_path / "big.png"), scale=2)
    assert (tmp_path / "big.png").read_bytes() == chart.to_png(scale=2)


def test_to_array_is_rgba_of_the_chart_size():
    chart = cp.Chart(size=(300, 200)).line([0, 1], [0, 1], color="#ff0000", line_width=3)
    image = chart.to_array()
    assert image.shape == (200, 300, 4) and image.dtype == np.uint8
    assert tuple(image[0, 0]) == (255, 255, 255, 255)
    red = (image[..., 0] == 255) & (image[..., 1] == 0) & (image[..., 2] == 0)
    assert red.sum() > 100
    assert chart.to_array(scale=2).shape == (400, 600, 4)


def test_notebook_reprs():
    chart = cp.Chart(title="repr").line([0, 1, 2], [2, 0, 1])
    assert chart._repr_png_().startswith(b"\x89PNG")
    assert chart._repr_svg_().lstrip().startswith("<?xml")
    bundle = chart._repr_mimebundle_()
    assert set(bundle) == {"image/png", "text/plain"}
    assert bundle["image/png"] == chart.to_png()
    svg = chart._repr_mimebundle_(include=["image/svg+xml"])
    assert set(svg) == {"image/svg+xml"}
    assert "repr" in repr(chart)


def test_a_notebook_shows_a_chart_inline(tmp_path):
    nbformat = pytest.importorskip("nbformat")
    nbclient = pytest.importorskip("nbclient")
    pytest.importorskip("ipykernel")
    nb = nbformat.v4.new_notebook()
    nb.cells = [nbformat.v4.new_code_cell(
        "import chartplug as cp\ncp.Chart(title='inline').line([0, 1, 2], [1, 0, 2])")]
    nbclient.NotebookClient(nb, timeout=60, kernel_name="python3",
                            resources={"metadata": {"path": str(tmp_path)}}).execute()
    outputs = nb.cells[0].outputs
    assert outputs and outputs[0].output_type == "execute_result"
    assert "image/png" in outputs[0].data


def test_from_description_file_finds_its_data_beside_it(rendered_by_tool):
    path = os.path.join(EXAMPLES, "line-stocks.json")
    assert cp.Chart.from_description(path).to_png() == rendered_by_tool(path)


def test_description_round_trips_through_json():
    chart = cp.Chart(title="rt").line([0, 1, np.nan, 3], [1, 2, 3, 4]).points([1, 2], [3, 4])
    again = cp.Chart.from_description(json.loads(chart.to_json()))
    same_picture(chart.to_array(), again.to_array())
    array = cp.Chart.from_description(
        {"series": [{"kind": "line", "data": np.array([[0, 1], [1, 3], [2, 2.0]])}]})
    same_picture(array.to_array(), described(
        {"series": [{"kind": "line", "data": [[0, 1], [1, 3], [2, 2]]}]}))


def test_a_figure_takes_arrays_in_its_charts(tmp_path, rendered_by_tool):
    figure = {"size": [600, 300], "charts": [
        {"title": "a", "series": [{"kind": "line", "data": np.array([[0, 1], [1, 3.0]])}]},
        {"title": "b", "series": [{"kind": "bar", "data": [2, 1]},
                                  {"kind": "point", "data": np.array([2.0, 1.0, 3.0])}]}]}
    chart = cp.Chart.from_description(figure)
    chart.to_json(tmp_path / "figure.json")
    assert chart.description()["charts"][1]["series"][1]["data"] == [[0, 2], [1, 1], [2, 3]]
    assert chart.to_png() == rendered_by_tool(tmp_path / "figure.json")


def test_warnings_of_the_pipeline_are_chart_warnings():
    chart = cp.Chart(size=(200, 120)).legend("right", entries=[{"text": "x" * 80}])
    chart.line([0, 1], [0, 1])
    with pytest.warns(cp.ChartWarning, match="no room for the legend"):
        chart.to_png()


def test_show_hands_the_viewer_a_description_and_returns_at_once(tmp_path, monkeypatch):
    seen = tmp_path / "seen.json"
    viewer = tmp_path / "viewer"
    viewer.write_text(f"#!/bin/sh\ncp \"$1\" {seen}\nsleep 2\n")
    viewer.chmod(0o755)
    monkeypatch.setenv("CHARTPLUG_VIEW", str(viewer))
    chart = cp.Chart(title="shown").line([0, 1], [1, 0])
    started = time.monotonic()
    process = chart.show()
    assert time.monotonic() - started < 1.5
    process.wait(10)
    assert json.loads(seen.read_text()) == chart.description()


def test_the_gil_is_released_while_a_chart_renders():
    n = 2_000_000
    chart = cp.Chart().line(np.arange(n, dtype=np.float64), np.cos(np.arange(n) / 1e4))
    ticks = []
    worker = threading.Thread(target=chart.to_png)
    worker.start()
    while worker.is_alive():
        ticks.append(1)
        time.sleep(0.001)
    worker.join()
    # A thread that held the GIL throughout would leave this loop a tick or two.
    assert len(ticks) > 10


def test_charts_render_from_several_threads():
    charts = [cp.Chart(title=str(i)).line(np.arange(1000.0), np.sin(np.arange(1000) / (i + 1)))
              for i in range(4)]
    expected = [c.to_png() for c in charts]
    results = [None] * 4

    def run(i):
        results[i] = charts[i].to_png()

    threads = [threading.Thread(target=run, args=(i,)) for i in range(4)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert results == expected
