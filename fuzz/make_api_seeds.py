#!/usr/bin/env python3
"""make_api_seeds: writes hand-made starting inputs for fuzz_api (host call sequences).

Each seed spells out, byte by byte, what ApiSequence decodes: a set-up byte, two settings
objects, a model recipe, then operations with their arguments. They drive the graph the
way hosts do (axes, region, load, region, paint, hit tests, zoom, styles, legend), so the
fuzzer starts deep instead of rediscovering the call order. Operation numbers are read
from ApiSequence.h, so the seeds follow the enum when it changes.

    fuzz/make_api_seeds.py OUTDIR
"""
import os
import re
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def read_ops():
    text = open(os.path.join(HERE, "ApiSequence.h")).read()
    body = text[text.index("enum ApiOp"):]
    body = body[body.index("{") + 1:body.index("};")]
    names = re.findall(r"^\s*(Op\w+),", body, re.M)
    return {name: i for i, name in enumerate(names)}


OPS = read_ops()


class Seed:
    def __init__(self):
        self.b = bytearray()

    # --- ByteReader primitives ---
    def byte(self, v):
        self.b.append(v & 0xFF)
        return self

    def u32(self, v):
        self.b += struct.pack(">I", v & 0xFFFFFFFF)
        return self

    def int_in(self, lo, hi, v):
        span = hi - lo + 1
        if span <= 256:
            return self.byte(v - lo)
        return self.u32(v - lo)

    def sane(self, lo, hi, v):
        return self.u32(round((v - lo) / (hi - lo) * 65535))

    def small_double(self, v):
        # the "small integer" branch of anyDouble: -16..239
        return self.byte(1).byte(int(v) + 16)

    def special_double(self, index):
        return self.byte(0).byte(index)

    def any_int_small(self, v):
        return self.byte(1).byte(v + 4)  # -4..12

    def text(self, s):
        self.byte(len(s)).byte(1)  # not wild
        for ch in s:
            self.byte(ord(ch) - 32)
        return self

    def point(self, x, y):
        return self.byte(1).sane(-50, 2050, x).sane(-50, 2050, y)

    def op(self, name):
        return self.byte(OPS[name])

    # --- decoder pieces ---
    def settings(self, xmin, xmax, ymin, ymax, equal=False):
        self.byte(0).sane(-100, 0, xmin).sane(1, 300, xmax)
        self.byte(0).sane(-100, 0, ymin).sane(1, 300, ymax)
        return self.byte(1 if equal else 0)

    def model(self, series):
        """series: list of (kind byte, recipe, scale byte, seed); points from the first."""
        points = series[0][4] if series else 0
        self.int_in(0, 64, len(series)).int_in(0, 256, points)
        for kind, recipe, scale, seed, _ in series:
            self.byte(kind).byte(1).byte(recipe).byte(scale).u32(seed)
        return self

    def region(self, w, h):
        return self.op("OpSetRegion").byte(1).int_in(0, 1200, w).int_in(0, 900, h)

    def load(self, default_kind=0):
        return self.op("OpLoadSeries").byte(1).byte(default_kind).byte(2)

    def paint(self, pass_byte=0, replay=True):
        return self.op("OpPaint").byte(pass_byte).byte(0 if replay else 1)

    def axis(self, edge):
        return self.op("OpAddAxis").byte(edge).any_int_small(0)


# Kind bytes index ModelGenerator::seriesKind: 0 point, 1 line, 2 contour, 3 bar,
# 4 hidden, 5 contact, 6 error values, 7 default, 11 unknown (6).
POINT, LINE, CONTOUR, BAR, HIDDEN, CONTACT, ERRORS, DEFAULT, UNKNOWN = 0, 1, 2, 3, 4, 5, 6, 7, 11
# Scale byte: 10^(b - 12); 14 gives 100.
SCALE100 = 14


def start(series, equal=False):
    s = Seed().byte(1)
    s.settings(-5, 60, -100, 120, equal).settings(-50, 100, -10, 10)
    return s.model(series)


def typical_host(s):
    for edge in (1, 2, 3, 4):
        s.axis(edge)
    s.region(640, 480).load().region(640, 480).paint(0).paint(7, replay=False)
    return s


def seeds():
    out = {}

    s = typical_host(start([(LINE, 0x00, SCALE100, 7, 40), (LINE, 0x20, SCALE100, 8, 40)]))
    s.op("OpToolTipAt").point(320, 240).op("OpSelectAt").point(300, 200).any_int_small(0)
    s.op("OpSetCrosshair").point(200, 200).paint(0)
    out["lines_hits"] = s

    s = typical_host(start([(POINT, 0x01, SCALE100, 1, 30), (BAR, 0x00, 12, 2, 30),
                            (CONTACT, 0x60, 13, 3, 30)]))
    s.op("OpSelectIn").byte(1).sane(-20, 200, 0).sane(-20, 200, 0).sane(0, 2000, 600)
    s.sane(0, 2000, 400).any_int_small(1)
    s.op("OpZoom").small_double(2).small_double(3).paint(0)
    s.op("OpZoomAt").small_double(0).byte(0).byte(4).point(300, 300).paint(0)
    s.op("OpPan").small_double(-40).small_double(25).op("OpResetView").paint(0)
    out["points_bars_view"] = s

    s = typical_host(start([(POINT, 0x00, SCALE100, 4, 20), (POINT, 0x00, SCALE100, 5, 20),
                            (ERRORS, 0x00, 11, 6, 20)]))
    s.op("OpRemoveSeries").byte(1).byte(0).byte(1).byte(1).region(500, 400).paint(0)
    s.op("OpRemovePoints").byte(1).byte(3).byte(1).byte(5).paint(0)
    s.op("OpRefreshElement").byte(1).byte(1).byte(1).byte(0)
    out["error_bars_remove"] = s

    s = start([(CONTOUR, 0x40, SCALE100, 9, 24), (CONTOUR, 0x60, SCALE100, 10, 24)], equal=True)
    s = typical_host(s)
    s.op("OpInspectElement").byte(0).byte(1).op("OpInspectElement").byte(1).byte(0)
    out["contours_equal_scale"] = s

    s = typical_host(start([(LINE, 0x00, SCALE100, 11, 12)]))
    s.op("OpLegend")
    for i in range(3):
        s.op("OpLegendAddItem").op("OpItemSetText").byte(i).text("series %d" % i)
        s.op("OpItemSetColor").byte(i).u32(0xFF0000FF + i * 0x1000)
    s.op("OpLegendSetTitle").text("Legend").op("OpLegendConnect")
    for pos in (0, 1, 2, 3, 5):
        s.op("OpLegendSetPosition").byte(1).byte(pos + 1).region(640, 480).paint(0)
    s.op("OpLegendRemoveItem").byte(1).byte(2).op("OpSetTitle").text("Title")
    s.op("OpSetSubtitle").text("Subtitle").region(640, 480).paint(0xFF, replay=False)
    out["legend_titles"] = s

    s = typical_host(start([(LINE, 0x00, SCALE100, 12, 16), (POINT, 0x00, SCALE100, 13, 16),
                            (BAR, 0x00, SCALE100, 14, 16)]))
    s.op("OpCreateStyle").byte(1).byte(3).byte(1)  # line kind, not permanent
    s.op("OpStyleSetColor").byte(0).byte(1).byte(3).u32(0xFF00FF00)
    s.op("OpStyleSetSize").byte(0).byte(1).byte(3).small_double(6)
    s.op("OpStyleSetPattern").byte(0).byte(1).byte(3).byte(1).byte(4)
    s.op("OpApplyStyle").byte(1).byte(0).byte(1).byte(1).byte(1).byte(0)
    s.op("OpGraphStyle").op("OpStyleSetBackgroundColor").byte(1).u32(0xFFEEEEEE)
    s.op("OpStyleSetAxisFont").byte(1).byte(0).byte(1).byte(10).byte(0)
    s.op("OpSetGraphStyle").byte(1).byte(1).region(640, 480).paint(0)
    s.op("OpResetStyles").paint(0)
    out["styles"] = s

    s = typical_host(start([(BAR, 0x00, SCALE100, 15, 10)]))
    s.op("OpAxisSetTextLabels").byte(2).byte(5)
    for t in ("a", "bb", "ccc", "dddd", "e"):
        s.text(t)
    s.op("OpAxisSetMajorStep").byte(2).small_double(0).op("OpAxisSetMinorStep").byte(3)
    s.small_double(0)
    s.op("OpAxisSetRange").byte(3).small_double(50).small_double(-50)
    s.op("OpAxisSetTitle").byte(3).text("Value").op("OpAxisSetMajorGridVisible").byte(3).byte(1)
    s.op("OpAxisSetMinorTicksVisible").byte(2).byte(1).region(640, 480).paint(0)
    out["axes_text_labels"] = s

    # Extremes: NaN, infinite and huge cells (recipe bits 2-3 = every cell extreme).
    s = typical_host(start([(LINE, 0x0C, SCALE100, 16, 50), (POINT, 0x04, SCALE100, 17, 50),
                            (BAR, 0x1D, 39, 18, 50), (CONTOUR, 0xCC, SCALE100, 19, 50)]))
    out["extreme_cells"] = s

    # A model at the cell limit (10 series x 100 points), kinds mixed.
    series = [(k, 0x00, SCALE100, 20 + i, 100) for i, k in
              enumerate([LINE, POINT, BAR, CONTOUR, CONTACT, LINE, DEFAULT, POINT, BAR, LINE])]
    out["thousand_cells"] = typical_host(start(series))

    # Before the model and settings: only what needs neither.
    s = Seed().byte(0).settings(0, 10, 0, 10).settings(0, 10, 0, 10)
    s.model([(LINE, 0x00, 13, 40, 10), (POINT, 0x00, 13, 41, 10)])
    s.op("OpSetTitle").text("early").op("OpLegend").op("OpLegendAddItem").op("OpMarkedPoints")
    s.op("OpSetModel").byte(1).op("OpSetSettings").byte(0)
    typical_host(s)
    out["late_model"] = s

    # The host deletes the graph and starts again with the same model and styles.
    s = typical_host(start([(LINE, 0x00, SCALE100, 30, 20)]))
    s.op("OpGraphStyle").op("OpLegend").op("OpReplaceGraph").byte(1)
    typical_host(s)
    s.op("OpSetGraphStyle").byte(1).byte(0).paint(0)
    out["replace_graph"] = s

    # The host edits its model between loads.
    s = typical_host(start([(POINT, 0x00, SCALE100, 31, 20), (LINE, 0x00, SCALE100, 32, 20)]))
    s.op("OpModelSetForeignCell").byte(1).byte(1).byte(1).byte(3).any_int_small(1)
    s.load().op("OpModelResize").byte(3).u32(30).load().region(640, 480).paint(0)
    s.op("OpModelSetCell").byte(1).byte(1).byte(1).byte(3).special_double(18)
    s.special_double(16).text("nan").load().region(640, 480).paint(0)
    out["model_edits"] = s
    # Every marker shape on its own point series, every label position, then selections.
    s = typical_host(start([(POINT, 0x00, SCALE100, 50 + m, 12) for m in range(9)]))
    for m in range(9):
        if m:
            s.op("OpStyleDrop").byte(0)
        s.op("OpCreateStyle").byte(1).byte(4).byte(1)
        s.op("OpStyleSetPattern").byte(0).byte(1).byte(4).byte(1).byte(m + 1)
        s.op("OpStyleSetSize").byte(0).byte(1).byte(4).small_double(4 + m % 3)
        s.op("OpApplyStyle").byte(1).byte(0).byte(1).byte(m + 1).byte(1).byte(0)
    for position in range(11):
        s.op("OpAddLabel").text("label %d" % position).point(100 + 40 * position, 200)
        s.byte(1).byte(position)
    s.op("OpSelectIn").byte(1).sane(-20, 200, 0).sane(-20, 200, 0).sane(0, 2000, 640)
    s.sane(0, 2000, 480).any_int_small(1).region(640, 480).paint(0)
    out["markers_labels"] = s

    # Error bars and contact points under selection and the crosshair.
    s = typical_host(start([(POINT, 0x00, SCALE100, 60, 16), (CONTACT, 0x00, SCALE100, 61, 16),
                            (ERRORS, 0x00, 13, 62, 16)]))
    for x, y in ((100, 100), (320, 240), (500, 300)):
        s.op("OpSelectAt").point(x, y).any_int_small(2).op("OpSetCrosshair").point(x, y)
        s.op("OpToolTipAt").point(x, y)
    s.paint(0)
    out["errors_contacts_selection"] = s
    return out


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    os.makedirs(sys.argv[1], exist_ok=True)
    for name, seed in seeds().items():
        with open(os.path.join(sys.argv[1], "seed_" + name), "wb") as f:
            f.write(bytes(seed.b))


if __name__ == "__main__":
    main()
