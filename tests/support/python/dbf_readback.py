"""Prints what an independent dBASE reader sees in a table file.

usage: dbf_readback.py [--fields] dbfread|dbf TABLE
       dbf_readback.py check [-]   (exit 0 when both readers are installed)

dbfread: one line "version records header-length record-length memo-file"
(memo file "-" when there is none), then one line per field "name type length
decimals"; the records are read through as well. dbf (python-dbf): one line
per field, then the record count.

With --fields, for the tests of the field lists alone: dbfread's first line
holds only "version memo-file " and no record is read; dbf prints the field
lines alone.
"""
import os
import sys


def with_dbfread(path, fields_only):
    from dbfread import DBF
    table = DBF(path)
    memo = os.path.basename(table.memofilename) if table.memofilename else "-"
    h = table.header
    if fields_only:
        print(hex(h.dbversion), memo, "")
    else:
        print(hex(h.dbversion), h.numrecords, h.headerlen, h.recordlen, memo)
    for f in table.fields:
        print(f.name, f.type, f.length, f.decimal_count)
    if not fields_only:
        list(table)


def with_dbf(path, fields_only):
    import dbf
    table = dbf.Table(path)
    table.open(dbf.READ_ONLY)
    try:
        for name in table.field_names:
            info = table.field_info(name)
            print(name, chr(info.field_type), info.length, info.decimal)
        if not fields_only:
            print(len(table))
    finally:
        table.close()


def main():
    args = sys.argv[1:]
    fields_only = args[:1] == ["--fields"]
    if fields_only:
        args = args[1:]
    if args[:1] == ["check"]:
        import dbfread  # noqa: F401
        import dbf  # noqa: F401
        return
    reader, path = args[0], args[1]
    {"dbfread": with_dbfread, "dbf": with_dbf}[reader](path, fields_only)


if __name__ == "__main__":
    main()
