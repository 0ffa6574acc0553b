#!/usr/bin/env bash
# The Debian package as a user gets it: built with cpack from this build into a scratch
# folder, unpacked with dpkg-deb into a root of its own, its programs run from there, and its
# files checked by the validators that are installed (each one missing is skipped and named).
#   package-test.sh BUILD_DIR SOURCE_DIR VERSION
# Exit status 77 (skipped) where dpkg-deb is missing.
set -uo pipefail
build=$1
source=$2
version=$3

if ! command -v dpkg-deb >/dev/null; then
  echo "SKIPPED: dpkg-deb is not installed"
  exit 77
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/strativa-package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
skip() { echo "skipped: $* is not installed"; }

if ! cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log"
  echo "FAILED: cpack did not build the package"
  exit 1
fi
deb=$scratch/out/strativa_${version}_$(dpkg --print-architecture).deb
if [ ! -f "$deb" ]; then
  ls "$scratch/out"
  echo "FAILED: cpack did not write $deb"
  exit 1
fi

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libc6 libqt6widgets6 libqcustomplot fonts-liberation fonts-dejavu-core; do
  [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done

root=$scratch/root
dpkg-deb -x "$deb" "$root" || { echo "FAILED: dpkg-deb -x"; exit 1; }
for file in usr/bin/strativa usr/bin/strativa-cli usr/libexec/strativa/strativa-report \
    usr/share/applications/org.strativa.Strativa.desktop \
    usr/share/metainfo/org.strativa.Strativa.metainfo.xml \
    usr/share/mime/packages/org.strativa.Strativa.xml \
    usr/share/icons/hicolor/scalable/apps/org.strativa.Strativa.svg \
    usr/share/icons/hicolor/48x48/apps/org.strativa.Strativa.png \
    usr/share/icons/hicolor/256x256/apps/org.strativa.Strativa.png \
    usr/share/man/man1/strativa.1.gz usr/share/man/man1/strativa-cli.1.gz \
    usr/share/bash-completion/completions/strativa-cli \
    usr/share/doc/strativa/copyright usr/share/doc/strativa/changelog.gz; do
  [ -f "$root/$file" ] || fail "the package has no /$file"
done

# The unpacked programs: their versions, and strativa-cli's commands, the report program
# found where the package puts it.
cli=$root/usr/bin/strativa-cli
for program in usr/bin/strativa usr/bin/strativa-cli usr/libexec/strativa/strativa-report; do
  got=$("$root/$program" --version 2>&1)
  [ "$got" = "$(basename "$program") $version" ] || fail "$program --version printed '$got'"
done
"$root/usr/bin/strativa" --help | grep -q '^usage: strativa ' || fail "strativa --help gives no usage"

sample=$source/samples/si-sounding.txt
args=(--file-units si --title-lines 3 "$sample")
if ! "$cli" classify "${args[@]}" >"$scratch/installed.csv"; then
  fail "the unpacked strativa-cli classify failed"
fi
"$build/strativa-cli" classify "${args[@]}" >"$scratch/built.csv"
if [ "$(wc -l <"$scratch/installed.csv")" -lt 100 ] || ! cmp -s "$scratch/installed.csv" "$scratch/built.csv"; then
  fail "the unpacked strativa-cli classify differs from the built one"
fi
if ! QT_QPA_PLATFORM=offscreen "$cli" report --screen classification --pdf "$scratch/page.pdf" \
    "${args[@]}" || [ ! -s "$scratch/page.pdf" ]; then
  fail "the unpacked strativa-cli report wrote no page"
fi

# The manual page describes every option the usage lists.
page=$(zcat "$root/usr/share/man/man1/strativa-cli.1.gz" | sed 's/\\-/-/g')
for option in $("$cli" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
  grep -qE -- "(^|[^a-z-])$option([^a-z-]|$)" <<<"$page" ||
    fail "strativa-cli --help lists $option, which packaging/man/strativa-cli.1 does not describe"
done
if command -v man >/dev/null; then
  for name in strativa strativa-cli; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
      "$root/usr/share/man/man1/$name.1.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man $name: $warnings"
  done
else
  skip man
fi
completion=$root/usr/share/bash-completion/completions/strativa-cli
bash -n "$completion" || fail "the completion is not bash"
if [ -f /usr/share/bash-completion/bash_completion ]; then
  # What the completion offers after each command line: the commands, a command's options,
  # an option's choices, all read from the unpacked tool's usage. Each line must hold the
  # words given (and inspect, which writes no files, no --out-dir).
  offers=$(PATH=$root/usr/bin:$PATH bash -c '
    source /usr/share/bash-completion/bash_completion
    source "$1"
    offer() {
      COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
      COMPREPLY=(); _strativa_cli; echo " ${COMPREPLY[*]} "
    }
    offer strativa-cli ""
    offer strativa-cli report --screen ""
    offer strativa-cli classify --file-units ""
    offer strativa-cli classify --o
    offer strativa-cli inspect --o' _ "$completion")
  mapfile -t lines <<<"$offers"
  expected=("classify inspect readings report" "profile classification uv all" "mv english si"
    "--out-dir")
  for i in "${!expected[@]}"; do
    for word in ${expected[i]}; do
      [[ ${lines[i]-} == *" $word "* ]] ||
        fail "the bash completion offers '${lines[i]-}' where it should offer $word"
    done
  done
  [[ ${lines[4]-} != *" --out-dir "* ]] || fail "the bash completion offers --out-dir for inspect"
else
  skip bash-completion
fi

if command -v desktop-file-validate >/dev/null; then
  out=$(desktop-file-validate "$root/usr/share/applications/org.strativa.Strativa.desktop" 2>&1) ||
    fail "desktop-file-validate: $out"
  [ -z "$out" ] || echo "desktop-file-validate: $out"
else
  skip desktop-file-validate
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$root/usr/share/metainfo/org.strativa.Strativa.metainfo.xml" ||
    fail "appstreamcli validate"
else
  skip appstreamcli
fi
if command -v update-mime-database >/dev/null; then
  mkdir -p "$scratch/mime/packages"
  cp "$root/usr/share/mime/packages/org.strativa.Strativa.xml" "$scratch/mime/packages/"
  out=$(XDG_DATA_DIRS=$scratch update-mime-database "$scratch/mime" 2>&1)
  [ -z "$out" ] || fail "update-mime-database: $out"
  for type in application/x-gef application/x-ags application/x-bro-cpt+xml; do
    grep -q "^$type\$" "$scratch/mime/types" 2>/dev/null || fail "the MIME database has no $type"
  done
else
  skip update-mime-database
fi
if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb" ||
    fail "lintian reports errors"
else
  skip lintian
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "The package $(basename "$deb") unpacks, runs and validates."
