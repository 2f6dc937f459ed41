#!/usr/bin/python3
"""scripts/dask-count on a local cluster of two workers against the single-machine supersize.

    dask_count_test.py SCRIPT CLI CORPUS_TEXT

A text cut into parts gives supersize's result of the whole text byte for byte; a folder of files in
several encodings (one of them cut into pieces) gives the merge of the supersize results of its
files; a part that fails once is tried again; one that always fails is named, and nothing is left
under the output name or beside it; a cluster of its own scheduler and workers, named by address,
counts as the local one does. Exits 77 (skipped) where Dask is not installed.
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77


def main():
    script, cli, corpus = (os.path.abspath(a) for a in sys.argv[1:4])
    interpreter = "/usr/bin/python3"  # the script's own: Debian's Dask lives there
    probe = subprocess.run([interpreter, "-c", "import dask.distributed, fsspec"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if probe.returncode != 0:
        print("skipped: Dask is not installed (scripts/install-deps installs python3-dask and "
              "python3-distributed)")
        return SKIP
    failures, passes = [], []
    with tempfile.TemporaryDirectory(prefix="dask-count-test-") as temp:
        env = dict(os.environ, LC_ALL="C.UTF-8", QT_QPA_PLATFORM="minimal",
                   NEMBRISCA_DATA=os.path.join(temp, "data"), TMPDIR=temp)

        def dask_count(*args, cli_path=cli):
            return subprocess.run([script, *args, "--workers", "2", "--cli", cli_path, "--quiet"],
                                  env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=600)

        def supersize(path, *sets):
            args = [cli, "supersize", path]
            for s in sets:
                args += ["--set", s]
            subprocess.run(args, env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            return os.path.splitext(path)[0] + "_Freq.txt"

        def read(path):
            with open(path, "rb") as f:
                return f.read()

        def write(path, data):
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
            return path

        def check(name, ok, detail=""):
            print(("ok    " if ok else "FAIL  ") + name + ("" if ok else f": {detail}"))
            (passes if ok else failures).append(name)

        text = read(corpus) + ("\nNote: \u00dcber caf\u00e9 a:b: don't\tstop\r\nend").encode()

        # 1. One text in 7 parts, with the special characters of --set, against supersize of it whole.
        single = write(os.path.join(temp, "single", "novel.txt"), text)
        sets = ["CBEx4=1", "Except5=- !"]
        reference = read(supersize(single, *sets))
        os.remove(os.path.splitext(single)[0] + "_Freq.txt")
        out = os.path.join(temp, "out", "novel_Freq.txt")
        os.makedirs(os.path.dirname(out))
        run = dask_count(single, "--parts", "7", "--out", out, *sum((["--set", s] for s in sets), []))
        check("a text in parts gives the supersize result of the whole text",
              run.returncode == 0 and read(out) == reference, run.stderr.decode()[-2000:])

        # 2. A folder: small files packed together in several encodings, a large one cut into pieces
        #    (UTF-8 pieces beyond ASCII and Windows-1252 pieces: the file is Windows-1252 as a whole,
        #    and counted so), a file without a last line break, a byte-order mark, UTF-16.
        folder = os.path.join(temp, "corpus")
        files = {
            "novel.txt": text,
            "deep/mixed.txt": text[:20000] + "\nna\u00efve caf\u00e9\n".encode() + text[20000:40000]
            + b"\ncaf\xe9 \xe0 la carte\n" + text[40000:60000],
            "deep/latin1.txt": b"caf\xe9 cr\xe8me br\xfbl\xe9e\nCAF\xc9\n",
            "marked.txt": b"\xef\xbb\xbf" + "Stra\u00dfe strasse\n\u00c6sop\n".encode(),
            "utf16.txt": "\ufeffZebra zebra \u00e4pfel\r\nzebra\r\n".encode("utf-16-le"),
            "no-last-break.txt": b"last words",
            "empty.txt": b"",
        }
        write(os.path.join(folder, ".hidden", "skipped.txt"), b"never counted\n")
        write(os.path.join(folder, ".skipped.txt"), b"never counted\n")
        inputs = [write(os.path.join(folder, name), data) for name, data in files.items()]
        counted = []
        for i, path in enumerate(inputs):
            if files[os.path.relpath(path, folder)]:
                copy = write(os.path.join(temp, "alone", f"f{i}.txt"), read(path))
                counted.append(supersize(copy))
        merged = os.path.join(temp, "alone", "all_Freq.txt")
        subprocess.run([cli, "merge-freq", *counted, "--out", merged], env=env, check=True,
                       stdout=subprocess.DEVNULL)
        out = os.path.join(temp, "out", "corpus_Freq.txt")
        run = dask_count(folder, "--part-size", "16K", "--out", out)
        check("a folder gives the merged supersize results of its files",
              run.returncode == 0 and read(out) == read(merged), run.stderr.decode()[-2000:])
        check("the script says what it wrote", b"from 7 files" in run.stdout, run.stdout.decode())
        run = dask_count(os.path.join(folder, "*.txt"), os.path.join(folder, "deep", "*.txt"),
                         "--part-size", "16K", "--out", out)
        check("glob patterns name the same files",
              run.returncode == 0 and read(out) == read(merged), run.stderr.decode()[-2000:])

        # 3. A part that fails once is tried again; one that fails every time is named, and nothing
        #    is written.
        state = os.path.join(temp, "state")
        os.makedirs(state)
        flaky = write(os.path.join(temp, "flaky-cli"), f"""#!/bin/sh
if [ "$1" = supersize ]; then
  if grep -q FAILALWAYS "$2"; then echo "cannot count this part" >&2; exit 3; fi
  if grep -q FAILONCE "$2" && mkdir "{state}/failed" 2>/dev/null; then echo "once" >&2; exit 3; fi
fi
exec "{cli}" "$@"
""".encode())
        os.chmod(flaky, 0o755)
        once = os.path.join(temp, "once")
        write(os.path.join(once, "a.txt"), text)
        write(os.path.join(once, "b.txt"), b"FAILONCE in this part\n")
        out = os.path.join(temp, "out", "once_Freq.txt")
        run = dask_count(once, "--part-size", "16K", "--out", out, cli_path=flaky)
        check("a part that fails once is tried again",
              run.returncode == 0 and os.path.isdir(os.path.join(state, "failed")) and os.path.exists(out),
              run.stderr.decode()[-2000:])

        always = os.path.join(temp, "always")
        write(os.path.join(always, "a.txt"), text)
        write(os.path.join(always, "broken.txt"), text[:30000] + b"\nFAILALWAYS\n" + text[30000:60000])
        out = os.path.join(temp, "out", "always_Freq.txt")
        write(out, b"earlier result\r\n")
        before = sorted(os.listdir(os.path.dirname(out)))
        run = dask_count(always, "--part-size", "16K", "--out", out, cli_path=flaky)
        err = run.stderr.decode()
        check("a part that fails twice fails the count", run.returncode == 1, err[-2000:])
        check("the failed part is named by file and bytes",
              "broken.txt (bytes " in err and "cannot count this part" in err, err[-2000:])
        check("nothing is written under the output name or beside it",
              read(out) == b"earlier result\r\n" and sorted(os.listdir(os.path.dirname(out))) == before,
              str(sorted(os.listdir(os.path.dirname(out)))))

        # 4. An existing cluster, named by its scheduler's address: a scheduler and two workers of
        #    this test's own on the loopback address, stopped at the end.
        address_file = os.path.join(temp, "scheduler.json")
        started = [subprocess.Popen([interpreter, "-m", "distributed.cli.dask_scheduler", "--host",
                                     "127.0.0.1", "--port", "0", "--no-dashboard",
                                     "--scheduler-file", address_file], env=env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)]
        try:
            for _ in range(600):
                if os.path.exists(address_file) and os.path.getsize(address_file) > 0:
                    break
                time.sleep(0.1)
            with open(address_file) as f:
                address = json.load(f)["address"]
            for _ in range(2):
                started.append(subprocess.Popen(
                    [interpreter, "-m", "distributed.cli.dask_worker", address, "--host", "127.0.0.1",
                     "--nthreads", "1", "--no-dashboard"], env=env,
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
            out = os.path.join(temp, "out", "cluster_Freq.txt")
            run = subprocess.run([script, single, "--parts", "5", "--scheduler", address, "--cli", cli,
                                  "--out", out, "--quiet", *sum((["--set", s] for s in sets), [])],
                                 env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=600)
            check("an existing cluster named by --scheduler gives the same result",
                  run.returncode == 0 and read(out) == reference, run.stderr.decode()[-2000:])
        finally:
            for process in reversed(started):
                process.terminate()
            for process in reversed(started):
                try:
                    process.wait(timeout=30)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()

        # 5. A program that is not there is named before anything is counted.
        run = dask_count(single, "--out", os.path.join(temp, "out", "x_Freq.txt"),
                         cli_path=os.path.join(temp, "no-such-cli"))
        check("a missing program is named", run.returncode != 0 and b"no-such-cli" in run.stderr,
              run.stderr.decode()[-2000:])
        shutil.rmtree(os.path.join(temp, "data"), ignore_errors=True)
    print(f"{len(passes)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
