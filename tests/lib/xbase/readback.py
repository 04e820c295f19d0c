"""Prints what an independent dBASE reader sees in a table file.

usage: readback.py dbfread|dbf TABLE
       readback.py check      (exit 0 when both readers are installed)

dbfread: one line "version records header-length record-length memo-file",
then one line per field "name type length decimals".
dbf (python-dbf): one line per field "name type length decimals", then the
record count.
"""
import os
import sys


def with_dbfread(path):
    from dbfread import DBF
    table = DBF(path)
    memo = os.path.basename(table.memofilename) if table.memofilename else "-"
    h = table.header
    print(hex(h.dbversion), h.numrecords, h.headerlen, h.recordlen, memo)
    for f in table.fields:
        print(f.name, f.type, f.length, f.decimal_count)
    list(table)


def with_dbf(path):
    import dbf
    table = dbf.Table(path)
    table.open(dbf.READ_ONLY)
    try:
        for name in table.field_names:
            info = table.field_info(name)
            print(name, chr(info.field_type), info.length, info.decimal)
        print(len(table))
    finally:
        table.close()


def main():
    if sys.argv[1:] == ["check"]:
        import dbfread  # noqa: F401
        import dbf  # noqa: F401
        return
    reader, path = sys.argv[1], sys.argv[2]
    {"dbfread": with_dbfread, "dbf": with_dbf}[reader](path)


if __name__ == "__main__":
    main()
