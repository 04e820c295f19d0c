"""Re-creating tables in the real program: twin tables x.dbf and x.DBF keep
each other's files, a memo file without its table is kept (message 83), a
field name dBASE IV cannot hold is asked for again, and a table this user
may not write is left whole (run as user 65534 when run as root)."""
import os
import shutil
import subprocess
import sys
import vintortest

from vintortest import Session, open_catalog, press, run_dir_copy, scratch_directory
from workspace_tables import field, new_table

PYTHON = "/usr/bin/python3"


def make_table(path, spec):
    """A dBASE III table of python-dbf's (with a .dbt memo file for M fields)."""
    code = "import sys, dbf; dbf.Table(sys.argv[1], sys.argv[2], dbf_type='db3').close()"
    subprocess.run([PYTHON, "-c", code, path, spec], check=True, capture_output=True)


def contents(directory):
    files = {}
    for name in os.listdir(directory):
        if not name.startswith("."):
            with open(os.path.join(directory, name), "rb") as f:
                files[name] = f.read()
    return files


def create(s):
    """From the field-name input to the create button, and pressed."""
    press(s, "Tab", 10)
    s.keys("Space")


def wait_for_change(path, before):
    vintortest.wait_until(lambda: os.path.exists(path) and open(path, "rb").read() != before,
                          what=f"{path} unchanged")


def twins_and_orphan(cwd):
    if subprocess.run([PYTHON, "-c", "import dbf"], capture_output=True).returncode != 0:
        return
    # Made elsewhere: python-dbf itself would write into x.DBF for x.
    other = scratch_directory("vintor-twin-")
    try:
        make_table(os.path.join(other, "x"), "NOTIZ M")  # x.dbf and x.dbt
        make_table(os.path.join(other, "y"), "NAME C(5)")
        for source, target in (("x.dbf", "x.dbf"), ("x.dbt", "x.dbt"), ("y.dbf", "x.DBF")):
            shutil.copy(os.path.join(other, source), os.path.join(cwd, target))
    finally:
        shutil.rmtree(other, ignore_errors=True)
    for name, text in (("x.mdx", b"index"), ("x.inf", b"info"), ("T.DBT", b"orphan")):
        with open(os.path.join(cwd, name), "wb") as f:
            f.write(text)
    kept = {n: b for n, b in contents(cwd).items() if n in ("x.dbf", "x.dbt", "x.mdx", "x.inf", "T.DBT")}
    before = contents(cwd)["x.DBF"]

    s = Session(["./vintor64", "-oout", "-ivintor64.exe"], cwd)
    with s:
        open_catalog(s)
        new_table(s, "x")
        # A name dBASE IV cannot hold: asked for again, nothing added.
        for text in ("a b", "char", "1", "0"):
            s.text(text)
            s.keys("Tab")
        press(s, "Tab", 4)
        s.keys("Space")
        s.wait_for("Please enter a field name.")
        s.keys("Enter")
        s.wait_gone("Please enter a field name.")
        press(s, "BTab", 8)
        field(s, "NAME", "char", "20", "0")
        create(s)
        s.wait_for("exists already")
        s.keys("Space")  # Yes
        wait_for_change(os.path.join(cwd, "x.DBF"), before)
        s.wait_gone("exists already")
        s.keys("Escape")
        s.wait_gone("Table structure")

        # A memo field where only T.DBT stands: refused, the orphan kept.
        new_table(s, "T", first=False)
        field(s, "NOTIZ", "memo", "10", "0")
        create(s)
        s.wait_for("could not be created")
        s.keys("Enter")
        s.wait_gone("could not be created")

    files = contents(cwd)
    for name, data in kept.items():
        assert files.get(name) == data, name
    assert "T.DBF" not in files, sorted(files)
    # dbfread finds x.dbf for x.DBF (it ignores letter case): read a copy.
    alone = scratch_directory("vintor-twin-")
    try:
        shutil.copy(os.path.join(cwd, "x.DBF"), os.path.join(alone, "x.DBF"))
        code = "import sys; from dbfread import DBF; print([f.name for f in DBF(sys.argv[1]).fields])"
        out = subprocess.run([PYTHON, "-c", code, os.path.join(alone, "x.DBF")], capture_output=True, text=True)
    finally:
        shutil.rmtree(alone, ignore_errors=True)
    assert out.stdout.strip() == "['NAME']", out.stdout + out.stderr


def read_only_table(cwd):
    """x.DBF read-only for the user that runs the program, its directory not."""
    s = Session(["./vintor64", "-oout", "-ivintor64.exe"], cwd)
    with s:
        open_catalog(s)
        new_table(s, "x")
        field(s, "NAME", "char", "20", "0")
        field(s, "NOTIZ", "memo", "10", "0")
        create(s)
        vintortest.wait_file(os.path.join(cwd, "x.DBT"))
    os.chmod(cwd, 0o777)
    os.chmod(os.path.join(cwd, "x.DBF"), 0o444)
    os.chmod(os.path.join(cwd, "x.DBT"), 0o666)  # the memo file it may write
    before = contents(cwd)

    command = ["./vintor64", "-oout", "-ivintor64.exe"]
    if os.geteuid() == 0:
        command = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"] + command
    s = Session(command, cwd)
    with s:
        open_catalog(s)
        new_table(s, "x")
        field(s, "OTHER", "char", "5", "0")
        create(s)
        s.wait_for("exists already")
        s.keys("Space")  # Yes
        s.wait_for("could not be created")
        s.keys("Enter")
    after = contents(cwd)
    after.pop("out", None)
    before.pop("out", None)
    assert after == before, sorted(set(after) ^ set(before))


def main():
    twins_and_orphan(run_dir_copy())
    read_only_table(run_dir_copy())
    print("ok")


if __name__ == "__main__":
    sys.exit(main())
