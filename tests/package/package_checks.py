#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks of what the Debian package is made of, one per ctest test.

    package_checks.py CHECK SOURCE_DIR VERSION

A check whose tool is not installed exits with 77, which ctest reports as
skipped; every other failure names the file and what is wrong with it.
"""

import glob
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SKIP = 77
APP_ID = "io.github.kronopax.kronopax"
LICENCE = "GPL-3.0-or-later"
# The sizes of the hicolor theme's application folders, when the theme's
# index cannot be read.
HICOLOR_SIZES = (16, 22, 24, 32, 36, 48, 64, 72, 96, 128, 192, 256, 512)
XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"


class Failed(Exception):
    pass


def need(tool):
    path = shutil.which(tool)
    if not path:
        print("%s is not installed: check skipped" % tool)
        sys.exit(SKIP)
    return path


def run(args, **kwargs):
    """Runs a tool, prints what it said, and returns its exit code and output."""
    done = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, **kwargs)
    if done.stdout:
        print(done.stdout, end="" if done.stdout.endswith("\n") else "\n")
    return done.returncode, done.stdout


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def metainfo_path(src):
    return os.path.join(src, "resources", "desktop", APP_ID + ".metainfo.xml")


def check_desktop_entry(src, version):
    tool = need("desktop-file-validate")
    code, out = run([tool, os.path.join(src, "resources", "desktop", "kronopax.desktop")])
    # Its hints fail too: the one it gives most, a missing main category, hides
    # the program in a catch-all corner of the menu.
    if code != 0 or out.strip():
        raise Failed("desktop-file-validate rejected the desktop entry")


def check_metainfo(src, version):
    path = metainfo_path(src)
    root = ET.parse(path).getroot()
    if root.findtext("id") != APP_ID:
        raise Failed("the component id is not %s" % APP_ID)
    if root.findtext("project_license") != LICENCE:
        raise Failed("project_license is not %s" % LICENCE)
    if version not in [r.get("version") for r in root.iter("release")]:
        raise Failed("no release %s in the releases list" % version)
    for tag in ("summary", "description/p"):
        langs = {e.get(XML_LANG) for e in root.findall(tag)}
        if not {None, "fr", "tr"} <= langs:
            raise Failed("%s is not there in English, French and Turkish" % tag)

    # Every screenshot is a picture of docs/screenshots that the README shows,
    # with the words the README gives it.
    readme = read(os.path.join(src, "README.md"))
    shown = dict((image, words) for words, image in
                 re.findall(r"!\[([^\]]*)\]\((docs/screenshots/[^)]+\.png)\)", readme))
    shots = root.findall("screenshots/screenshot")
    if not shots:
        raise Failed("no screenshots")
    for shot in shots:
        url = shot.findtext("image") or ""
        match = re.search(r"/(docs/screenshots/[^/]+\.png)$", url)
        if not match or not os.path.isfile(os.path.join(src, match.group(1))):
            raise Failed("screenshot %s is not a picture of docs/screenshots" % url)
        if shown.get(match.group(1)) != shot.findtext("caption"):
            raise Failed("screenshot %s: the README shows it as %r, the caption says %r"
                         % (match.group(1), shown.get(match.group(1)), shot.findtext("caption")))

    tool = need("appstreamcli")
    # appstreamcli fails on warnings and errors; the pedantic remarks are shown.
    code, _ = run([tool, "validate", "--no-net", "--pedantic", path])
    if code != 0:
        raise Failed("appstreamcli rejected the metainfo file")


def check_man_page(src, version):
    path = os.path.join(src, "resources", "man", "kronopax.1")
    header = re.search(r'^\.TH KRONOPAX 1 \S+ "KRONOPAX ([^"]+)"', read(path), re.M)
    if not header or header.group(1) != version:
        raise Failed("the .TH line does not name KRONOPAX %s" % version)
    for section in ("NAME", "SYNOPSIS", "CONTROLS", "FILES", "ENVIRONMENT"):
        if not re.search(r"^\.SH %s$" % section, read(path), re.M):
            raise Failed("no %s section" % section)
    tool = need("man")
    # The way lintian reads a manual page: any warning of groff is a fault.
    env = dict(os.environ, LC_ALL="C.UTF-8", MANROFFSEQ="", MANWIDTH="80")
    done = subprocess.run([tool, "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", path], env=env,
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0 or done.stderr.strip():
        print(done.stderr)
        raise Failed("man reports problems in the manual page")


def theme_sizes():
    """The fixed sizes of the hicolor theme's application folders."""
    index = "/usr/share/icons/hicolor/index.theme"
    if not os.path.isfile(index):
        return HICOLOR_SIZES
    folders = re.search(r"^Directories=(.*)$", read(index), re.M).group(1).split(",")
    sizes = [int(m.group(1)) for m in (re.fullmatch(r"(\d+)x\1/apps", f) for f in folders) if m]
    return tuple(sorted(sizes)) or HICOLOR_SIZES


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise Failed("%s is not a PNG file" % path)
    return struct.unpack(">II", head[16:24])


def check_icons(src, version):
    folder = os.path.join(src, "resources", "icons", "hicolor")
    for size in theme_sizes():
        path = os.path.join(folder, "%dx%d" % (size, size), "kronopax.png")
        if not os.path.isfile(path):
            raise Failed("no icon of %d pixels (%s)" % (size, path))
        if png_size(path) != (size, size):
            raise Failed("%s is %dx%d pixels" % ((path,) + png_size(path)))
    ET.parse(os.path.join(src, "resources", "icons", "AS.svg"))  # the scalable one


def check_licence(src, version):
    licence = read(os.path.join(src, "LICENSE"))
    gpl3 = "/usr/share/common-licenses/GPL-3"
    if os.path.isfile(gpl3):
        if licence != read(gpl3):
            raise Failed("LICENSE is not the text of %s" % gpl3)
    elif not licence.lstrip().startswith("GNU GENERAL PUBLIC LICENSE\n                       Version 3"):
        raise Failed("LICENSE is not the GNU General Public License, version 3")
    # Every place that names the licence names the same one.
    places = {
        "src/app/version.h.in": LICENCE,  # the About box's notice of rights
        "resources/debian/copyright": "License: GPL-3+\n",
        "resources/man/kronopax.1": "GPL\\-3.0\\-or\\-later",
    }
    for place, words in places.items():
        if words not in read(os.path.join(src, place)):
            raise Failed("%s does not name the licence (%r)" % (place, words))


def check_spdx_lines(src, version):
    code, _ = run([os.path.join(src, "scripts", "spdx.sh"), "--check"])
    if code != 0:
        raise Failed("some source files have no SPDX line")


def check_lintian(src, version):
    debs = glob.glob(os.path.join(src, "build", "package", "kronopax_%s_*.deb" % version))
    if not debs:
        print("no package of version %s in build/package (scripts/package.sh builds it): check "
              "skipped" % version)
        sys.exit(SKIP)
    deb = debs[0]
    tool = need("lintian")
    code, out = run([tool, "--fail-on", "error", deb])
    if code != 0 or re.search(r"^E: ", out, re.M):
        raise Failed("lintian reports errors in %s" % deb)
    # A warning is accepted only when the README says why.
    readme = read(os.path.join(src, "README.md"))
    for tag in sorted(set(re.findall(r"^W: kronopax: (\S+)", out, re.M))):
        if "`%s`" % tag not in readme:
            raise Failed("lintian warns %s, which the README does not list" % tag)
    # The installed tree as the desktop reads it: the metainfo, the desktop
    # entry it launches and the icon together.
    tool = need("appstreamcli")
    with tempfile.TemporaryDirectory() as tree:
        subprocess.run(["dpkg-deb", "-x", deb, tree], check=True)
        code, _ = run([tool, "validate-tree", "--no-net", tree])
        if code != 0:
            raise Failed("appstreamcli rejects the installed tree of %s" % deb)


CHECKS = {
    "desktop_entry": check_desktop_entry,
    "metainfo": check_metainfo,
    "man_page": check_man_page,
    "icons": check_icons,
    "licence": check_licence,
    "spdx_lines": check_spdx_lines,
    "lintian": check_lintian,
}


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in CHECKS:
        sys.exit("usage: package_checks.py {%s} SOURCE_DIR VERSION" % ",".join(CHECKS))
    try:
        CHECKS[sys.argv[1]](sys.argv[2], sys.argv[3])
    except Failed as fault:
        print("FAILED: %s" % fault)
        sys.exit(1)


if __name__ == "__main__":
    main()
