#!/usr/bin/env python3
"""make_data_seeds: writes hand-made starting inputs for fuzz_data (CSV, dates, numbers).

Each seed is a selector byte then text (see fuzz/DataChecks.h): the shapes of files people
have, the date and number forms of the documentation and their edges. Run from the project
root; writes fuzz/corpus/data/seed-*.
"""
import hashlib
import pathlib

OUT = pathlib.Path("fuzz/corpus/data")

# Selector bits: 0-1 reader (0 CSV, 2 date, 3 number); CSV: 2-3 delimiter (detected, comma,
# semicolon, tab), 4-5 header (required, detected, none), 6-7 kind (line, points, bars,
# line with dates as labels).
def csv(delimiter=0, header=0, kind=0):
    return bytes([(delimiter << 2) | (header << 4) | (kind << 6)])

DATE = bytes([2])
NUMBER = bytes([3])
NUMBER_COMMA = bytes([3 | 4])

CSV_SEEDS = [
    (csv(), "Date,Open,Close\n19-Sep-03,29.76,29.96\n22-Sep-03,28.37,NA\n23-Sep-03,,28.9\n"),
    (csv(kind=3), "Date,A\n2008-10-01,1\n,2\n2008-12-01,3\n"),
    (csv(header=1), "Date,A\n2008-12-01,1\n2008-11-01,NA\n2008-10-01,3\n"),
    (csv(), "t,v\n2024-01-01T00:00:00Z,1\n2024-01-01T06:30:15.25+01:00,3\n2024-01-01 23:59-05:30,2\n"),
    (csv(delimiter=2), "\ufeffDatum;Wert;Menge\r\n2020-01-01;1,5;3\r\n2020-02-01;2,25;NA\r\n"),
    (csv(), "\ufeff# prices\nDatum;Wert\n2020-01-01;1,5\n2020-01-02;2,25\n"),
    (csv(delimiter=3, header=1), "x\ty\tz\n1\t2,5\t3\n2\t4\t1\n"),
    (csv(), 'name,value,note\n"two\nlines",1,"say ""hi"""\n"a, b",2,x\r\n"c\r\n\r\nd",3, "e, f"\n'),
    (csv(), 'x,y,note\n1,10,ok\n2,20,5" screen\n3,30,ok\n4,40,ok\n5,50,7" screen\n6,60,ok\n'),
    (csv(kind=2), "fruit,n\napples,3\npears,5\n\"kiwi, gold\",NaN\n"),
    (csv(header=2), "1,5\n2,7\n3,N/A\n# a comment\n\n4,inf\n5,1e999\n"),
    (csv(header=1), "1,2\n3,NA\n-4.5e-3,+7\n.5,0x10\n"),
    (csv(), "a,b\n1,\"open\n"),
    (csv(), "a,b,c\n1,2,3\n4,5\n"),
    (csv(delimiter=1, kind=1), "when , v\n 1-jan-75 , 1 \n19 September 2003,2\n29/Feb/2000,3\n"),
    (csv(), "x,y\n1," + "1" + "0" * 400 + "e-1\n2,0." + "0" * 400 + "1\n3,4.9e-324\n"),
    (csv(delimiter=2), "x;y\n1;4," + "0" * 70 + "\n2;-0,5\n"),
    (csv(), "x,y\n1,a\0b\n"),
    (csv(), "# time value\n  0.0   1.5e3\n  0.5\t\t-2\n 1 \"a  b\" \r\n"),
]

DATE_SEEDS = [
    "2024-01-31", "2024-01", "2024-01-31T09:30:00", "2024-01-31 09:30", "2000-02-29T24:00",
    "2023-01-01T00:00:30.5Z", "2023-01-02T00:30:00+01:00", "2023-12-31T23:30-0130",
    "1969-12-31T23:59:60", "0000-01-01T00:00+00:01", "9999-12-31T23:59:59,999-23:59",
    "19-Sep-03", "1-jan-75", "19 September 2003", "29/Feb/2000", "31-Sept-68", "19-Sep/03",
    " 2021-02-29 ", "2024-13-01",
]

NUMBER_SEEDS = [
    "3.5", " -2 ", "+1e3", ".5", "1e-400", "NA", "n/a", "NaN", "-nan", "nan(1)", "-inf",
    "Infinity", "1e999", "1,5", "+-1", "0x10", "12abc", "1e", "00012", "4.9e-324", "2e-324",
    "1" + "0" * 400 + "e-1", "0." + "0" * 400 + "1", "1.7976931348623157e308",
    "1.7976931348623159e308",
]

NUMBER_COMMA_SEEDS = ["1,5", "-0,25", "4," + "0" * 70, "1.234,5", ",5", "1,"]


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    seeds = [head + text.encode("utf-8") for head, text in CSV_SEEDS]
    seeds += [DATE + t.encode() for t in DATE_SEEDS]
    seeds += [NUMBER + t.encode() for t in NUMBER_SEEDS]
    seeds += [NUMBER_COMMA + t.encode() for t in NUMBER_COMMA_SEEDS]
    # The gallery's small data files, as files people have.
    for f in sorted(pathlib.Path("fuzz/data").glob("*.csv")):
        seeds.append(csv() + f.read_bytes())
        seeds.append(csv(header=1, kind=1) + f.read_bytes())
    for seed in seeds:
        name = "seed-" + hashlib.sha1(seed).hexdigest()[:16]
        (OUT / name).write_bytes(seed)
    print(f"{len(seeds)} seeds in {OUT}")


if __name__ == "__main__":
    main()
