#!/usr/bin/python3
"""The package's copyright file is in Debian's machine-readable format: it
parses strictly, every licence it names has its text (or Debian's copy of
it), and every Files pattern still matches a file of the source tree.

usage: check-copyright.py <package.deb> <source-dir>"""
import fnmatch
import os
import subprocess
import sys

from debian.copyright import Copyright

FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"


def packaged_copyright(deb, name):
    tar = subprocess.run(["dpkg-deb", "--fsys-tarfile", deb], check=True, capture_output=True).stdout
    return subprocess.run(["tar", "-xOf", "-", f"./usr/share/doc/{name}/copyright"], input=tar,
                          check=True, capture_output=True).stdout.decode("utf-8")


def source_files(source):
    files = []
    for folder, subfolders, names in os.walk(source):
        subfolders[:] = [d for d in subfolders
                         if not d.startswith(".") and not (folder == source and d.startswith("build"))]
        files += [os.path.relpath(os.path.join(folder, n), source) for n in names]
    return files


def main(deb, source):
    name = subprocess.run(["dpkg-deb", "-f", deb, "Package"], check=True, capture_output=True,
                          text=True).stdout.strip()
    text = packaged_copyright(deb, name)
    copyright = Copyright(text.splitlines(keepends=True), strict=True)
    faults = []
    if copyright.header.format != FORMAT:
        faults.append(f"Format is {copyright.header.format!r}, not {FORMAT!r}")
    if copyright.header.upstream_name != name:
        faults.append(f"Upstream-Name is {copyright.header.upstream_name!r}, not {name!r}")

    standalone = {p.license.synopsis for p in copyright.all_license_paragraphs() if p.license.text}
    tracked = source_files(source)
    for paragraph in copyright.all_files_paragraphs():
        where = "Files: " + " ".join(paragraph.files)
        if not paragraph.copyright.strip():
            faults.append(f"{where}: no Copyright")
        licence = paragraph.license
        if not (licence.text or licence.synopsis in standalone):
            faults.append(f"{where}: licence {licence.synopsis!r} has no text")
        for pattern in paragraph.files:
            if not fnmatch.filter(tracked, pattern):
                faults.append(f"{where}: {pattern!r} matches no file of the source tree")
    for licence in standalone:
        users = [p for p in copyright.all_files_paragraphs() if p.license.synopsis == licence]
        if not users:
            faults.append(f"License: {licence}: no Files paragraph uses it")

    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        return 1
    print(f"copyright: {len(list(copyright.all_files_paragraphs()))} Files paragraphs, "
          f"licences {sorted({p.license.synopsis for p in copyright.all_files_paragraphs()})}")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
