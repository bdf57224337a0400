"""The speed guard's limits: budgets of instructions and floors of speed-up.

Each lives in a tab-separated file beside bench/check-speed, one row a limit
under a header line naming the columns, with lines starting with # as
comments; check-speed reads them, and its --update writes them anew, keeping
the comments and the rows it did not measure, so that git diff shows each
limit that moved.
"""

import csv
import io
import os

HERE = os.path.dirname(os.path.abspath(__file__))
BUDGETS = os.path.join(HERE, "speed-budgets.tsv")
FLOORS = os.path.join(HERE, "speed-floors.tsv")

# what and sample key a budget: a scan or write_divisors' per-n cost and its
# sample, or random-lcm and its clock. valgrind_cpu is the CPU that valgrind
# showed when it was counted.
BUDGET_COLUMNS = ["what", "sample", "budget", "counted", "valgrind_cpu", "counted_on"]
# cpu (vendor:family, as /proc/cpuinfo gives them) and scan key a floor.
FLOOR_COLUMNS = ["cpu", "scan", "floor", "measured", "measured_on"]


def read(path, columns):
    """The file's comment lines and its rows, each a dict by column name;
    ValueError where the file does not hold these columns."""
    comments, body = [], []
    with open(path, encoding="utf-8") as file:
        for line in file:
            (comments if line.startswith("#") else body).append(line)
    rows = list(csv.reader(body, delimiter="\t"))
    if not rows or rows[0] != columns:
        raise ValueError(f"{path}: its first line after the comments should be the columns "
                         f"{' '.join(columns)}")
    table = []
    for number, row in enumerate(rows[1:], start=2):
        if len(row) != len(columns):
            raise ValueError(f"{path}: row {number} has {len(row)} fields, not {len(columns)}")
        table.append(dict(zip(columns, row)))
    return comments, table


def write(path, columns, comments, rows):
    """Writes the comment lines, the header and the rows, in that order."""
    text = io.StringIO()
    text.writelines(comments)
    writer = csv.writer(text, delimiter="\t", lineterminator="\n")
    writer.writerow(columns)
    for row in rows:
        writer.writerow([row[column] for column in columns])
    with open(path + ".new", "w", encoding="utf-8") as file:
        file.write(text.getvalue())
    os.replace(path + ".new", path)


def find(rows, **keys):
    """The row whose fields are those given, or None."""
    for row in rows:
        if all(row[name] == value for name, value in keys.items()):
            return row
    return None


def replaced(old, new, keys):
    """old's rows, each that has the keys of one of new's in its place, and
    new's other rows at the end."""
    def key(row):
        return tuple(row[k] for k in keys)
    fresh = {key(row): row for row in new}
    merged = [fresh.pop(key(row), row) for row in old]
    return merged + list(fresh.values())
