#!/usr/bin/env bash
# One installation check:  install_check.sh CASE SOURCE_DIR BINARY_DIR VERSION
set -euo pipefail
case_name=$1 src=$2 bin=$3 version=$4

fail() { echo "FAILED: $*" >&2; exit 1; }
need() { command -v "$1" >/dev/null || fail "$1 is missing (scripts/bootstrap installs $2)"; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Every file a user expects in its standard place under PREFIX.
expect_tree() {
  local root=$1 missing=0
  for f in bin/quillon bin/quillon-cli bin/faultline bin/glimmer \
    share/applications/quillon.desktop share/applications/faultline.desktop \
    share/icons/hicolor/scalable/apps/quillon.svg share/icons/hicolor/scalable/apps/faultline.svg \
    share/icons/hicolor/48x48/apps/quillon.png share/icons/hicolor/48x48/apps/faultline.png \
    share/metainfo/net.tarvik.Quillon.metainfo.xml share/metainfo/net.marrowby.Faultline.metainfo.xml \
    share/man/man1/quillon.1 share/man/man1/quillon-cli.1 share/man/man1/faultline.1 share/man/man1/glimmer.1 \
    share/faultline/help/1000.html share/faultline/help/2000.html share/faultline/help/3000.html; do
    [[ -e "$root/$f" ]] || { echo "missing: $f" >&2; missing=1; }
  done
  ((missing == 0)) || fail "files missing under $root"
}

# Every option (and, for quillon-cli, every command and every command's options) that a
# program's --help names is in its manual page.
check_man_page() {
  local program=$1 page=$2 help=$3 word
  for word in $(grep -oE '(^|[ ,[|])--?[a-z][a-z0-9-]*' <<<"$help" | sed 's/^[ ,[|]//' | sort -u); do
    grep -qF -- "$(sed 's/-/\\-/g' <<<"$word")" "$page" || fail "$page lacks $word of $program --help"
  done
}

case $case_name in
  DesktopEntries)
    need desktop-file-validate desktop-file-utils
    desktop-file-validate "$src/resources/desktop/quillon.desktop" "$src/resources/desktop/faultline.desktop"
    grep -qx 'Exec=quillon %F' "$src/resources/desktop/quillon.desktop" || fail "quillon.desktop must open %F"
    grep -q '^MimeType=application/octet-stream;' "$src/resources/desktop/quillon.desktop" ||
      fail "quillon.desktop must open any file"
    ;;
  Metainfo)
    need appstreamcli appstream
    appstreamcli validate --no-net "$bin"/metainfo/*.metainfo.xml
    grep -q "version=\"$version\"" "$bin/metainfo/net.tarvik.Quillon.metainfo.xml" || fail "metainfo lacks the version"
    ;;
  ManPages)
    need groff groff-base
    for program in quillon quillon-cli faultline glimmer; do
      page="$bin/man/$program.1"
      warnings=$(groff -ww -z -man "$page" 2>&1) || true
      [[ -z "$warnings" ]] || fail "$page: $warnings"
      exe=$(find "$bin/src" -type f -name "$program" -perm -u+x | head -n 1)
      [[ -n "$exe" ]] || fail "$program is not built"
      [[ $("$exe" --version) == "$program "* ]] || fail "$program --version"
      grep -q "$version" "$page" || fail "$page lacks the version"
      check_man_page "$program" "$page" "$("$exe" --help)"
    done
    cli=$(find "$bin/src" -type f -name quillon-cli -perm -u+x | head -n 1)
    for command in $("$cli" --help | awk '/^commands:/ {on = 1; next} on && NF {print $1}'); do
      grep -q "^\.BI \"$command \|^\.BI $command \|^\.BI \"$command\"" "$bin/man/quillon-cli.1" ||
        fail "quillon-cli.1 lacks the command $command"
      check_man_page "quillon-cli $command" "$bin/man/quillon-cli.1" "$("$cli" "$command" --help)"
    done
    ;;
  InstallTree)
    cmake --install "$bin" --prefix "$tmp/usr" >/dev/null
    expect_tree "$tmp/usr"
    # The installed faultline finds its pages in the data folder, not beside it.
    [[ ! -e "$tmp/usr/bin/faultline-help" ]] || fail "help pages beside the installed program"
    "$tmp/usr/bin/quillon-cli" --version | grep -qx "quillon-cli $version"
    ;;
  DebPackage)
    need dpkg-shlibdeps dpkg-dev
    (cd "$tmp" && cpack --config "$bin/CPackConfig.cmake" -B "$tmp/out" >/dev/null)
    deb="$tmp/out/quillon_${version}_amd64.deb"
    [[ -f "$deb" ]] || fail "no $deb: $(ls "$tmp/out")"
    depends=$(dpkg-deb -f "$deb" Depends)
    grep -q 'libqt6widgets6' <<<"$depends" || fail "Depends lacks the Qt libraries: $depends"
    grep -q 'qt6-qpa-plugins' <<<"$depends" || fail "Depends lacks the platform plugins: $depends"
    dpkg -x "$deb" "$tmp/root"
    expect_tree "$tmp/root/usr"
    "$tmp/root/usr/bin/quillon-cli" --version | grep -qx "quillon-cli $version"
    # glimmer always ends with 0, with or without a display to ask.
    DISPLAY= "$tmp/root/usr/bin/glimmer" >/dev/null 2>&1 || fail "glimmer from the package"
    "$tmp/root/usr/bin/glimmer" --version | grep -qx "glimmer $version"
    ;;
  *)
    fail "unknown case $case_name"
    ;;
esac
echo "$case_name: ok"
