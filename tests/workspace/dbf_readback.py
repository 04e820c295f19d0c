"""Prints the field list of a table file as an independent reader sees it.

usage: dbf_readback.py dbfread|dbf TABLE
       dbf_readback.py check -     (exit 0 when both readers are installed)

dbfread: a line "version memo-file " (memo file "-" when there is none), then
"name type length decimals" per field. dbf: the field lines only.
"""
import os
import sys


def with_dbfread(path):
    from dbfread import DBF
    table = DBF(path)
    memo = os.path.basename(table.memofilename) if table.memofilename else "-"
    print(hex(table.header.dbversion), memo, "")
    for f in table.fields:
        print(f.name, f.type, f.length, f.decimal_count)


def with_dbf(path):
    import dbf
    table = dbf.Table(path)
    table.open(dbf.READ_ONLY)
    try:
        for name in table.field_names:
            info = table.field_info(name)
            print(name, chr(info.field_type), info.length, info.decimal)
    finally:
        table.close()


def main():
    reader, path = sys.argv[1], sys.argv[2]
    if reader == "check":
        import dbfread  # noqa: F401
        import dbf  # noqa: F401
        return
    {"dbfread": with_dbfread, "dbf": with_dbf}[reader](path)


if __name__ == "__main__":
    main()
