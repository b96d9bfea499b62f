#!/usr/bin/python3
"""The package's copyright file is in Debian's machine-readable format: it
parses strictly, every licence it names has its text (or Debian's copy of
it, which is there), and every Files pattern still matches a file of the
source tree. The program's licence, that of every file no other paragraph
names, is the GNU GPL, version 3 or later: the source tree's LICENSE is
Debian's copy of its text, and the catalogue description shipped with the
package names the same licence by its SPDX identifier.

usage: check-copyright.py <package.deb> <source-dir>"""
import fnmatch
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

from debian.copyright import Copyright

FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
PROGRAM_LICENCE = "GPL-3+"
PROGRAM_SPDX = "GPL-3.0-or-later"
COMMON_LICENSES = "/usr/share/common-licenses/"
METAINFO = "./usr/share/metainfo/it.didattica.ConoAssonometria.metainfo.xml"


def packaged(deb, path):
    tar = subprocess.run(["dpkg-deb", "--fsys-tarfile", deb], check=True, capture_output=True).stdout
    return subprocess.run(["tar", "-xOf", "-", path], input=tar,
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
    text = packaged(deb, f"./usr/share/doc/{name}/copyright")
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
    for paragraph in list(copyright.all_license_paragraphs()) + list(copyright.all_files_paragraphs()):
        for common in re.findall(re.escape(COMMON_LICENSES) + r"[\w.+-]*\w", paragraph.license.text or ""):
            if not os.path.isfile(common):
                faults.append(f"License: {paragraph.license.synopsis}: {common} does not exist")

    # The program's licence, for every file no later paragraph takes.
    everything = [p for p in copyright.all_files_paragraphs() if p.files == ("*",)]
    if not everything or everything[0].license.synopsis != PROGRAM_LICENCE:
        faults.append(f"Files: *: not under {PROGRAM_LICENCE}")
    if copyright.header.license is None or copyright.header.license.synopsis != PROGRAM_LICENCE:
        faults.append(f"the header does not name {PROGRAM_LICENCE} as the program's licence")
    with open(os.path.join(source, "LICENSE"), "rb") as mine, open(COMMON_LICENSES + "GPL-3", "rb") as debian:
        if mine.read() != debian.read():
            faults.append(f"LICENSE is not the text of {COMMON_LICENSES}GPL-3")
    metainfo = ElementTree.fromstring(packaged(deb, METAINFO))
    project = metainfo.findtext("project_license")
    if project != PROGRAM_SPDX:
        faults.append(f"the catalogue description's project_license is {project!r}, not {PROGRAM_SPDX!r}")

    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        return 1
    print(f"copyright: {len(list(copyright.all_files_paragraphs()))} Files paragraphs, "
          f"licences {sorted({p.license.synopsis for p in copyright.all_files_paragraphs()})}")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
