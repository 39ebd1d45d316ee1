"""chartplug for Python: charts of numpy arrays and pandas data, drawn by chartplug's
plug-in through the same pipeline as chartplug-render, to PNG, SVG, PDF, arrays and
notebooks.

    import chartplug as cp
    chart = cp.Chart(title="Prices", size=(800, 500))
    chart.line(x, y, name="IBM")
    chart.save("prices.png")
"""

from ._chart import Chart, ChartWarning, plot
from ._chartplug import InputError

__all__ = ["Chart", "ChartWarning", "InputError", "plot"]
__version__ = "0.1.0"
