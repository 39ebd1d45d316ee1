"""Chart: a chart description built by method calls, rendered by chartplug's pipeline."""

import copy
import json
import os
import re
import shutil
import subprocess
import tempfile
import warnings

import numpy as np

from . import _data
from ._render import render, viewer_path

FORMATS = ("png", "svg", "pdf")
MAX_SCALE = 10.0


class ChartWarning(UserWarning):
    """Something the chart asks for cannot be shown (the chart is still drawn)."""


def field_name(name):
    """A keyword as the description names the field: line_width -> lineWidth."""
    head, *rest = name.split("_")
    return head + "".join(part[:1].upper() + part[1:] for part in rest)


def plain(value):
    """A value as JSON holds it: tuples and arrays as lists, numpy scalars as numbers."""
    if isinstance(value, dict):
        return {k: plain(v) for k, v in value.items()}
    if isinstance(value, (list, tuple)):
        return [plain(v) for v in value]
    if isinstance(value, np.ndarray):
        return [plain(v) for v in value.tolist()]
    if isinstance(value, np.generic):
        return value.item()
    return value


def fields(keywords):
    return {field_name(k): plain(v) for k, v in keywords.items()}


def format_of(path):
    ext = os.path.splitext(os.fspath(path))[1].lower().lstrip(".")
    if ext not in FORMATS:
        raise ValueError(f"{os.fspath(path)}: unknown output format (the name must end in "
                         ".png, .svg or .pdf)")
    return ext


def check_scale(scale):
    if not (isinstance(scale, (int, float)) and 0 < scale <= MAX_SCALE):
        raise ValueError(f"scale: expected a number above 0 and at most {MAX_SCALE:g}, "
                         f"found {scale!r}")
    return float(scale)


def _umask():
    mask = os.umask(0)
    os.umask(mask)
    return mask


_UMASK = _umask()


def write_whole(path, data):
    """Writes `data` to a temporary file beside `path` and renames it: a failure leaves no
    partial file and an existing file as it was. OSError names `path`."""
    path = os.fspath(path)
    folder = os.path.dirname(os.path.abspath(path))
    tmp = None
    try:
        fd, tmp = tempfile.mkstemp(prefix="." + os.path.basename(path) + ".", dir=folder)
        with os.fdopen(fd, "wb") as f:
            f.write(data)
        os.chmod(tmp, 0o666 & ~_UMASK)
        os.replace(tmp, path)
        tmp = None
    except OSError as e:
        raise type(e)(e.errno, f"cannot write the file: {e.strerror}", path) from None
    finally:
        if tmp is not None:
            try:
                os.unlink(tmp)
            except OSError:
                pass


class Chart:
    """A chart: its description's fields set by the constructor and the methods, its
    series data kept as the caller's arrays until it is rendered.

    Keyword arguments take the description's field names, in camelCase or snake_case
    (``line_width`` is ``lineWidth``); see docs/chart-format.md for every field.
    """

    def __init__(self, title=None, size=None, **chart_fields):
        self._d = {}
        self._data = {}  # the series' path ("series[0]", "charts[1].series[0]") -> SeriesData
        self._base_dir = ""
        if title is not None:
            self._d["title"] = title
        if size is not None:
            self._d["size"] = plain(size)
        self._d.update(fields(chart_fields))

    # --- whole descriptions ------------------------------------------------------

    @classmethod
    def from_description(cls, description):
        """A chart from a description dict or a description file (its data files are found
        relative to the file's folder). Series data may be arrays as well as lists."""
        chart = cls()
        if isinstance(description, (str, os.PathLike)):
            path = os.fspath(description)
            with open(path, encoding="utf-8") as f:
                try:
                    description = json.load(f)
                except json.JSONDecodeError as e:
                    raise ValueError(f"{path}:{e.lineno}:{e.colno}: malformed JSON: {e.msg}") \
                        from None
            chart._base_dir = os.path.dirname(os.path.abspath(path))
        if not isinstance(description, dict):
            raise TypeError("a description is a dict or the path of a description file")
        chart._d = chart._take_arrays(description, "")
        return chart

    def _take_arrays(self, description, prefix):
        """A copy of `description` whose series data given as arrays (or pandas Series)
        are kept aside as the caller's arrays, the charts of a figure included."""
        d = {}
        for key, value in description.items():
            if key == "series" and isinstance(value, list):
                d[key] = [self._take_series(entry, f"{prefix}series[{i}]")
                          for i, entry in enumerate(value)]
            elif key == "charts" and isinstance(value, list) and not prefix:
                d[key] = [self._take_arrays(c, f"charts[{i}].") if isinstance(c, dict)
                          else copy.deepcopy(c) for i, c in enumerate(value)]
            else:
                d[key] = copy.deepcopy(value)
        return d

    def _take_series(self, entry, path):
        if not isinstance(entry, dict):
            return copy.deepcopy(entry)
        data = entry.get("data")
        if not (isinstance(data, np.ndarray) or _data.is_series(data)):
            return copy.deepcopy(entry)
        self._data[path] = _series_from_array(data)
        return {**copy.deepcopy({k: v for k, v in entry.items() if k != "data"}), "data": []}

    def description(self):
        """The chart's description as a dict, the data inline: what json.dump writes as a
        file for chartplug-render and chartplug-view."""
        d = copy.deepcopy(self._d)
        if "charts" not in d:
            d.setdefault("series", [])
        for path, data in self._data.items():
            _entry_at(d, path)["data"] = data.rows()
        return d

    def to_json(self, path=None, indent=None):
        """The description as JSON text, or written to `path`."""
        text = json.dumps(self.description(), indent=indent, allow_nan=False)
        if path is None:
            return text
        write_whole(path, text.encode("utf-8"))
        return None

    # --- chart fields ------------------------------------------------------------

    def set(self, **chart_fields):
        """Any field of the chart: ``chart.set(palette="okabe-ito", equal_scale=True)``."""
        self._d.update(fields(chart_fields))
        return self

    def range(self, x=None, y=None):
        r = self._d.setdefault("range", {})
        if x is not None:
            r["x"] = plain(x)
        if y is not None:
            r["y"] = plain(y)
        return self

    def axis(self, edge, **axis_fields):
        """The axis on `edge` ("bottom", "left", "top", "right"), made or changed."""
        axes = self._d.setdefault("axes", [])
        for a in axes:
            if a.get("edge") == edge:
                a.update(fields(axis_fields))
                return self
        axes.append({"edge": edge, **fields(axis_fields)})
        return self

    def legend(self, position=None, **legend_fields):
        """A legend, ``chart.legend("top")``; ``chart.legend(False)`` shows none."""
        legend = self._d.setdefault("legend", {})
        if position is False:
            legend["visible"] = False
        elif position is not None and position is not True:
            legend["position"] = position
        legend.update(fields(legend_fields))
        return self

    def label(self, text, at, position=None):
        """A free text at the data point `at`."""
        label = {"text": text, "at": plain(at)}
        if position is not None:
            label["position"] = position
        self._d.setdefault("labels", []).append(label)
        return self

    def style(self, **style_fields):
        """The graph style: ``chart.style(background="#fdf6e3", grid_color="#eee")``."""
        self._d.setdefault("style", {}).update(fields(style_fields))
        return self

    def view(self, **view_fields):
        """Viewer operations applied after layout: zoom, zoom_at, pan, crosshair, select."""
        self._d.setdefault("view", {}).update(fields(view_fields))
        return self

    # --- series ------------------------------------------------------------------

    def line(self, x, y=None, **series_fields):
        """A line through (x, y); y alone runs over positions. A pandas Series gives its
        index as x, a DataFrame one line per column."""
        return self._series_of("line", x, y, series_fields)

    def points(self, x, y=None, **series_fields):
        return self._series_of("point", x, y, series_fields)

    def bars(self, x, y=None, **series_fields):
        """Bars by position (x values are not used by bars; give labels on the axis)."""
        return self._series_of("bar", x, y, series_fields)

    def error_bars(self, x, y, errors, **series_fields):
        """Points with error bars of ± `errors`."""
        return self._series_of("point", x, y, series_fields, errors=errors)

    def contact_points(self, x=None, y=None, grid=None, **series_fields):
        """Squares at (x, y), or at the cells of a 2-D `grid` (``x``, ``y``: its extent,
        ``value_range``: which cells)."""
        if grid is not None:
            return self._grid_series("contactPoint", grid, x, y, series_fields)
        return self._series_of("contactPoint", x, y, series_fields)

    def contour(self, grid=None, x=None, y=None, polylines=None, **series_fields):
        """Contour lines of a 2-D `grid` (``levels`` or ``level_count``), or the given
        `polylines`; ``fill`` fills their areas."""
        if polylines is not None:
            return self._add_series({"kind": "contour", "polylines": plain(polylines),
                                     **fields(series_fields)})
        if grid is not None:
            return self._grid_series("contour", grid, x, y, series_fields)
        return self._series_of("contour", x, y, series_fields)

    def series(self, kind, x=None, y=None, **series_fields):
        """A series of any kind of the format (``"hidden"``, ``"errorValues"``, ...)."""
        return self._series_of(kind, x, y, series_fields)

    def _series_of(self, kind, x, y, keywords, errors=None):
        if _data.is_frame(x) and y is None:
            for name in x.columns:
                entry = {"kind": kind, "name": str(name), **fields(keywords)}
                self._add_series(entry, _data.series_data(x.index, x[name], errors))
            return self
        if x is None:
            raise ValueError(f"a {kind} series needs data")
        text = keywords.pop("text", None)
        entry = {"kind": kind, **fields(keywords)}
        if _data.is_series(x) and y is None:
            if x.name is not None and "name" not in entry:
                entry["name"] = str(x.name)
            data = _data.series_data(x.index, x, errors, text)
        else:
            data = _data.series_data(x, y, errors, text)
        return self._add_series(entry, data)

    def _grid_series(self, kind, grid, x, y, keywords):
        g = {"values": _data.grid_values(grid)}
        if x is not None:
            g["x"] = plain(x)
        if y is not None:
            g["y"] = plain(y)
        g.update(fields(keywords.pop("grid_fields", {})))
        return self._add_series({"kind": kind, "grid": g, **fields(keywords)})

    def _add_series(self, entry, data=None):
        series = self._d.setdefault("series", [])
        if data is not None:
            entry["data"] = []
            self._data[f"series[{len(series)}]"] = data
        series.append(entry)
        return self

    # --- output ------------------------------------------------------------------

    def _render(self, fmt, scale=1.0):
        scale = check_scale(scale)
        d = dict(self._d)
        if "charts" not in d:
            d.setdefault("series", [])
        data = {path: s.arrays() for path, s in self._data.items()}
        result, notes = render(json.dumps(d, allow_nan=False), "chart", self._base_dir, data,
                               fmt, scale)
        for note in notes:
            warnings.warn(note, ChartWarning, stacklevel=3)
        return result

    def save(self, path, scale=1):
        """Writes a PNG, SVG or PDF file by the name's extension, as chartplug-render does;
        `scale` multiplies a PNG's pixels. Nothing is written when anything fails."""
        fmt = format_of(path)
        if fmt != "png" and scale != 1:
            warnings.warn(f"{os.fspath(path)}: scale changes PNG output only; SVG and PDF are "
                          "resolution-free and keep their size", ChartWarning, stacklevel=2)
            scale = 1
        write_whole(path, self._render(fmt, scale))

    def to_png(self, scale=1):
        return self._render("png", scale)

    def to_svg(self):
        return self._render("svg")

    def to_pdf(self):
        return self._render("pdf")

    def to_array(self, scale=1):
        """The image as an (H, W, 4) uint8 array of RGBA."""
        return self._render("rgba", scale)

    def show(self):
        """Opens the chart in chartplug-view and returns at once."""
        viewer = viewer_path()
        folder = tempfile.mkdtemp(prefix="chartplug-")
        path = os.path.join(folder, "chart.json")
        self.to_json(path)
        # The viewer outlives this call; the shell removes the file once it closes.
        return subprocess.Popen(["sh", "-c", '"$0" "$1"; rm -rf "$2"', viewer, path, folder],
                                stdin=subprocess.DEVNULL)

    # --- notebooks ---------------------------------------------------------------

    def _repr_png_(self):
        return self.to_png()

    def _repr_svg_(self):
        return self.to_svg().decode("utf-8")

    def _repr_mimebundle_(self, include=None, exclude=None):
        wanted = set(include) if include else {"image/png", "text/plain"}
        wanted -= set(exclude or ())
        bundle = {}
        if "image/png" in wanted:
            bundle["image/png"] = self.to_png()
        if "image/svg+xml" in wanted:
            bundle["image/svg+xml"] = self._repr_svg_()
        if "text/plain" in wanted:
            bundle["text/plain"] = repr(self)
        return bundle

    def __repr__(self):
        title = self._d.get("title")
        count = len(self._d.get("series", self._d.get("charts", [])))
        return f"<chartplug.Chart {title!r}, {count} series>" if title else \
            f"<chartplug.Chart, {count} series>"


def _entry_at(d, path):
    """The series entry of description `d` at `path` ("charts[1].series[0]")."""
    for part in path.split("."):
        key, index = part[:-1].split("[")
        d = d[key][int(index)]
    return d


def _series_from_array(data):
    if _data.is_series(data):
        return _data.series_data(data.index, data)
    array = np.asarray(data)
    if array.ndim == 2 and array.shape[1] == 2:
        return _data.series_data(array[:, 0], array[:, 1])
    return _data.series_data(array, None)


def plot(data, kind="line", title=None, **chart_fields):
    """A quick plot as chartplug-render makes one of a CSV file: x from the index (or the
    first column of a 2-D array), one series per column, bottom and left axes with a grid,
    a legend when there is more than one series."""
    kinds = {"line": "line", "points": "point", "point": "point", "bars": "bar", "bar": "bar"}
    if kind not in kinds:
        raise ValueError(f"kind: expected line, points or bars; found {kind!r}")
    kind = kinds[kind]
    columns, x, x_title = _quick_columns(data)
    chart = Chart(title=title, **chart_fields)
    chart.style(grid_color="#dddddd")
    bottom = {"title": x_title} if x_title else {}
    if kind == "bar":
        # Bars stand by position; the x values become the categories' labels.
        bottom["textLabels"] = [str(v) for v in
                                (x if x is not None else range(len(columns[0][1])))]
    chart.axis("bottom", **bottom)
    left = {"majorGrid": True}
    if len(columns) == 1 and columns[0][0]:
        left["title"] = columns[0][0]
    chart.axis("left", **left)
    for name, y in columns:
        entry = {"kind": kind}
        if name:
            entry["name"] = name
        chart._add_series(entry, _data.series_data(y, None) if x is None
                          else _data.series_data(x, y))
    if len(columns) > 1:
        chart.legend()
    return chart


def _plottable(column):
    kind = column.dtype.kind
    return kind in "biufM" or _data.is_time(column) or \
        (kind == "O" and column.map(lambda v: v is None or isinstance(v, (int, float))).all())


def _quick_columns(data):
    if _data.is_frame(data):
        cols = [(str(c), data[c]) for c in data.columns]
        text = [name for name, column in cols if not _plottable(column)]
        if text:
            # As chartplug-render leaves out a CSV file's columns of text.
            warnings.warn(f"plot: {'a column' if len(text) == 1 else 'columns'} of text left "
                          f"out of the plot: {', '.join(text)}", ChartWarning, stacklevel=3)
            cols = [(name, column) for name, column in cols if name not in text]
        if not cols:
            raise ValueError("plot: no column of numbers to plot")
        return cols, data.index, (str(data.index.name) if data.index.name is not None else "")
    if _data.is_series(data):
        name = str(data.name) if data.name is not None else ""
        return [(name, data)], data.index, \
            (str(data.index.name) if data.index.name is not None else "")
    array = np.asarray(data) if not isinstance(data, np.ma.MaskedArray) else data
    if array.ndim == 1:
        return [("", array)], None, ""
    if array.ndim == 2 and array.shape[1] >= 2:
        cols = [(f"column {i + 1}", array[:, i]) for i in range(1, array.shape[1])]
        return cols, array[:, 0], "column 1"
    raise ValueError(f"plot: expected a DataFrame, a Series or an array of one or two "
                     f"dimensions, found shape {array.shape}")
