"""Data as Python users have them, made into the columns the pipeline reads."""

import sys

import numpy as np


def _pandas():
    """pandas when the program imported it: data cannot be pandas objects otherwise, and
    importing it here would double the package's start-up time."""
    return sys.modules.get("pandas")


def is_series(value):
    pd = _pandas()
    return pd is not None and isinstance(value, pd.Series)


def is_frame(value):
    pd = _pandas()
    return pd is not None and isinstance(value, pd.DataFrame)


def is_index(value):
    pd = _pandas()
    return pd is not None and isinstance(value, pd.Index)


def epoch_seconds(times):
    """datetime64 values as seconds since 1970-01-01 UTC, where a time axis places a date of
    a CSV file (NaT: NaN)."""
    times = np.asarray(times).astype("datetime64[ns]")
    missing = np.isnat(times)
    safe = np.where(missing, np.datetime64(0, "ns"), times)
    value = safe.astype(np.int64) / 1e9
    value[missing] = np.nan
    return value


def is_time(values):
    """Whether `values` are points in time (datetime64, or pandas dates)."""
    if is_series(values) or is_index(values):
        return values.dtype.kind == "M" or isinstance(values.dtype, _pandas().DatetimeTZDtype)
    return isinstance(values, np.ndarray) and values.dtype.kind == "M"


def column(values, what):
    """A one-dimensional float32 or float64 array of `values`: float64 and float32 arrays
    as they are, other real dtypes converted once, datetime64 as seconds since 1970, masked and
    missing values (None, NaN, NaT, pandas' NA) as NaN, which leaves a gap."""
    if is_series(values) or is_index(values):
        values = _pandas_values(values, what)
    if isinstance(values, np.ma.MaskedArray):
        mask = np.ma.getmaskarray(values)
        values = column(values.data, what)
        if mask.any():
            values = np.where(mask, np.nan, values)
        return values
    array = np.asarray(values) if isinstance(values, np.ndarray) else _from_python(values, what)
    if array.ndim != 1:
        raise ValueError(f"{what}: expected one dimension of values, found shape {array.shape}")
    kind = array.dtype.kind
    if kind == "M":
        return epoch_seconds(array)
    if kind == "f":
        if array.dtype in (np.float64, np.float32):
            return array
        return array.astype(np.float64)
    if kind in "iub":
        return array.astype(np.float64)
    raise TypeError(f"{what}: expected real numbers, found values of type {array.dtype}")


def _from_python(values, what):
    try:
        array = np.asarray(values)
    except (ValueError, TypeError) as e:
        raise TypeError(f"{what}: expected real numbers: {e}") from None
    if array.dtype == object:
        # None among numbers is a gap; anything else is not a number.
        cleaned = []
        for v in array.ravel():
            if v is None or _is_missing(v):
                cleaned.append(np.nan)
            elif isinstance(v, (bool, int, float, np.integer, np.floating)):
                cleaned.append(float(v))
            else:
                raise TypeError(f"{what}: expected real numbers, found {type(v).__name__} {v!r}")
        array = np.array(cleaned, dtype=np.float64).reshape(array.shape)
    return array


def _is_missing(value):
    pd = _pandas()
    return pd is not None and (value is pd.NaT or value is pd.NA)


def _pandas_values(values, what):
    pd = _pandas()
    dtype = values.dtype
    if isinstance(dtype, pd.DatetimeTZDtype):
        values = values.tz_convert("UTC").tz_localize(None) if isinstance(values, pd.Index) \
            else values.dt.tz_convert("UTC").dt.tz_localize(None)
        return values.to_numpy(dtype="datetime64[ns]")
    if pd.api.types.is_extension_array_dtype(dtype) and pd.api.types.is_numeric_dtype(dtype):
        return values.to_numpy(dtype=np.float64, na_value=np.nan)
    return values.to_numpy()


def texts(values, size, what):
    """A list of `size` texts, or None."""
    if values is None:
        return None
    result = [("" if v is None else str(v)) for v in values]
    if len(result) != size:
        raise ValueError(f"{what}: {len(result)} texts for {size} rows")
    return result


class SeriesData:
    """The rows of one series: x, y, optional error magnitudes and texts; `time_x` when x
    holds points in time (seconds since 1970-01-01 UTC), which make a time axis."""

    def __init__(self, x, y, errors=None, text=None, time_x=False):
        if len(x) != len(y):
            raise ValueError(f"x and y differ in length: {len(x)} x values, {len(y)} y values")
        if errors is not None and len(errors) != len(y):
            raise ValueError(f"errors: {len(errors)} values for {len(y)} rows")
        self.x = x
        self.y = y
        self.errors = errors
        self.text = text
        self.time_x = time_x

    def __len__(self):
        return len(self.y)

    def arrays(self):
        return (self.x, self.y, self.errors, self.text, self.time_x)

    def _x_value(self, x):
        if not self.time_x:
            return x
        # A date written in the data: the description's way of saying "placed by time".
        return np.datetime_as_string(np.datetime64(round(x * 1e9), "ns"), unit="ns") + "Z"

    def rows(self):
        """The rows as a description writes them inline (null for a gap)."""
        if self.errors is None and self.text is None and not self.time_x:
            # [x, y] rows made by numpy: a million in a fraction of a second.
            xy = np.column_stack([self.x, self.y]).astype(np.float64)
            rows = xy.tolist()
            for i in np.flatnonzero(~np.isfinite(xy).all(axis=1)):
                rows[i] = None
            return rows
        rows = []
        for i in range(len(self.y)):
            x = float(self.x[i])
            y = float(self.y[i])
            if not (np.isfinite(x) and np.isfinite(y)):
                rows.append(None)
                continue
            row = {"x": self._x_value(x), "y": y}
            if self.errors is not None and np.isfinite(self.errors[i]):
                row["error"] = float(self.errors[i])
            if self.text is not None and self.text[i]:
                row["text"] = self.text[i]
            rows.append(row if len(row) > 2 else [row["x"], y])
        return rows


def series_data(x, y, errors=None, text=None):
    """x and y given as a user gives them: y alone (x by position), or both."""
    time_x = y is not None and is_time(x)
    if y is None:
        y = column(x, "y")
        xs = np.arange(len(y), dtype=np.float64)
    else:
        xs = column(x, "x")
        y = column(y, "y")
    if errors is not None:
        errors = column(errors, "errors")
    return SeriesData(xs, y, errors, texts(text, len(y), "text"), time_x)


def grid_values(grid):
    """A two-dimensional array as the rows of a description's grid (null for holes)."""
    array = np.ma.filled(np.ma.asarray(grid, dtype=np.float64), np.nan)
    if array.ndim != 2:
        raise ValueError(f"grid: expected two dimensions, found shape {array.shape}")
    return [[float(v) if np.isfinite(v) else None for v in row] for row in array]
