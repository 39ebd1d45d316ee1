"""Data forms: arrays of every real dtype, lists, masked arrays, pandas, dates, gaps."""

import numpy as np
import pandas as pd
import pytest

import chartplug as cp
from conftest import same_picture

ROWS = [[0, 1], [1, 3], None, [3, 2], [4, 4]]
X = [0, 1, 2, 3, 4]
Y = [1, 3, np.nan, 2, 4]


def reference(rows=ROWS, kind="line", **series):
    return cp.Chart.from_description(
        {"series": [{"kind": kind, "data": rows, **series}]}).to_array()


def drawn(x, y=None, **series):
    return cp.Chart().line(x, y, **series).to_array()


FORMS = {
    "float64": lambda: (np.array(X, dtype=np.float64), np.array(Y, dtype=np.float64)),
    "float32": lambda: (np.array(X, dtype=np.float32), np.array(Y, dtype=np.float32)),
    "float16": lambda: (np.array(X, dtype=np.float16), np.array(Y, dtype=np.float16)),
    "ints and None": lambda: (np.array(X, dtype=np.int16), [1, 3, None, 2, 4]),
    "unsigned": lambda: (np.array(X, dtype=np.uint64), np.array(Y)),
    "strided": lambda: (np.array([[v, -1] for v in X])[:, 0], np.array(Y)[::1]),
    "lists": lambda: (X, Y),
    "tuples": lambda: (tuple(X), tuple(Y)),
    "masked": lambda: (np.array(X), np.ma.masked_array([1, 3, 99, 2, 4], [0, 0, 1, 0, 0])),
    "pandas series": lambda: (pd.Series(Y, index=X), None),
    "pandas nullable": lambda: (pd.Series(X), pd.array([1, 3, None, 2, 4], dtype="Int64")),
}


@pytest.mark.parametrize("form", list(FORMS), ids=list(FORMS))
def test_data_forms_draw_the_same_rows(form):
    x, y = FORMS[form]()
    same_picture(drawn(x, y), reference())


def test_y_alone_runs_over_positions():
    same_picture(drawn(np.array([1.0, 3.0, 2.0])), reference([1, 3, 2]))


def test_a_data_frame_draws_a_line_per_column_over_its_index():
    frame = pd.DataFrame({"a": [1.0, 2.0, 3.0], "b": [3.0, np.nan, 1.0]}, index=[10, 20, 30])
    chart = cp.Chart().line(frame)
    same_picture(chart.to_array(), cp.Chart.from_description({"series": [
        {"kind": "line", "name": "a", "data": [[10, 1], [20, 2], [30, 3]]},
        {"kind": "line", "name": "b", "data": [[10, 3], None, [30, 1]]}]}).to_array())


def test_dates_sit_at_their_times_and_nat_is_a_gap(tmp_path, rendered_by_tool):
    dates = ["2008-01-01", "2008-07-01T12:00", "NaT", "2009-03-15", "2010-12-31T23:59:59"]
    values = [1.0, 2.0, 5.0, 3.0, 2.5]
    (tmp_path / "d.csv").write_text(
        "Date,v\n" + "".join(f"{'' if d == 'NaT' else d},{v}\n" for d, v in zip(dates, values)))
    (tmp_path / "d.json").write_text(
        '{"series": [{"kind": "line", "csv": {"file": "d.csv", "x": "Date", "y": "v"}}]}')
    tool = rendered_by_tool(tmp_path / "d.json")
    as_numpy = cp.Chart().line(np.array(dates, dtype="datetime64[s]"), values)
    assert as_numpy.to_png() == tool
    index = pd.Series(values, index=pd.DatetimeIndex(dates))
    assert cp.Chart().line(index).to_png() == tool
    aware = pd.Series(values, index=pd.DatetimeIndex(dates).tz_localize("Europe/Berlin"))
    in_utc = pd.Series(values, index=aware.index.tz_convert("UTC").tz_localize(None))
    assert cp.Chart().line(aware).to_png() == cp.Chart().line(in_utc).to_png()


def test_quick_plot_of_a_frame_is_chartplug_renders_quick_plot_of_its_csv(tmp_path,
                                                                         rendered_by_tool):
    frame = pd.DataFrame({"up": [1.0, 2.0, 4.0, 8.0], "down": [8.0, np.nan, 2.0, 1.0]},
                         index=pd.Index([1.0, 2.0, 3.0, 4.0], name="step"))
    frame.to_csv(tmp_path / "steps.csv")
    for kind in ("line", "points", "bars"):
        tool = rendered_by_tool(tmp_path / "steps.csv", "--kind", kind)
        assert cp.plot(frame, kind=kind, title="steps").to_png() == tool, kind
    dated = frame.set_index(pd.DatetimeIndex(["2024-01-01", "2024-01-03", "2024-02-01",
                                              "2024-03-15"], name="day"))
    dated.to_csv(tmp_path / "dated.csv")
    assert cp.plot(dated, title="dated").to_png() == rendered_by_tool(tmp_path / "dated.csv")
    with pytest.warns(cp.ChartWarning, match="of text left out of the plot: label"):
        labelled = cp.plot(frame.assign(label=["a", "b", "c", "d"]), title="steps")
    assert labelled.to_png() == cp.plot(frame, title="steps").to_png()
    single = frame[["up"]]
    single.to_csv(tmp_path / "up.csv")
    assert cp.plot(single["up"], title="up").to_png() == rendered_by_tool(tmp_path / "up.csv")


@pytest.mark.parametrize("bad", [["a", "b"], np.array(["1", "2"]), [1 + 2j, 3], [object(), 1],
                                 np.array([1 + 1j, 2])],
                         ids=["strings", "string array", "complex", "objects", "complex array"])
def test_data_that_are_not_numbers_are_a_type_error(bad):
    with pytest.raises(TypeError, match="y: expected real numbers"):
        cp.Chart().line([0, 1], bad)


@pytest.mark.parametrize("call, message", [
    (lambda c: c.line([0, 1, 2], [1, 2]), "x and y differ in length: 3 x values, 2 y values"),
    (lambda c: c.error_bars([0, 1], [1, 2], [1]), "errors: 1 values for 2 rows"),
    (lambda c: c.line([0, 1], [1, 2], text=["a"]), "text: 1 texts for 2 rows"),
    (lambda c: c.line(np.zeros((2, 2)), [1, 2]), r"x: expected one dimension"),
    (lambda c: c.contour(np.zeros(3)), "grid: expected two dimensions"),
], ids=["lengths", "errors", "texts", "2-d x", "1-d grid"])
def test_mismatched_data_are_a_value_error(call, message):
    with pytest.raises(ValueError, match=message):
        call(cp.Chart())


@pytest.mark.parametrize("chart, field", [
    (lambda: cp.Chart().line([0], [1], colour="red"), r"series\[0\]: unknown field 'colour'"),
    (lambda: cp.Chart().series("lines", [0], [1]), r"series\[0\].kind: unknown series kind"),
    (lambda: cp.Chart().line([0], [1], selected=[5]), r"series\[0\].selected"),
    (lambda: cp.Chart(size=(0, 10)).line([0], [1]), r"size"),
    (lambda: cp.Chart().axis("middle").line([0], [1]), r"axes\[0\].edge"),
], ids=["unknown field", "kind", "selected", "size", "edge"])
def test_bad_fields_are_a_value_error_naming_the_field(chart, field):
    with pytest.raises(ValueError, match=field):
        chart().to_png()


def test_a_time_series_description_renders_as_the_chart(tmp_path, rendered_by_tool):
    times = np.array(["2024-03-01T00:00", "2024-03-01T06:30:15.25", "NaT", "2024-03-02T12:00"],
                     dtype="datetime64[ms]")
    chart = cp.Chart(title="times").line(times, [1.0, 3.0, 2.0, 2.5])
    chart.to_json(tmp_path / "t.json")
    assert chart.to_png() == rendered_by_tool(tmp_path / "t.json")
