#!/usr/bin/env bash
# Builds the Debian package build/strativa_VERSION_ARCH.deb: installs what is needed, builds
# the three programs and the files that go with them into build/, and packs them with cpack
# (library dependencies from dpkg-shlibdeps). Checks the package with lintian when it is
# installed (apt-get install lintian).
#   scripts/package.sh            then: apt install ./build/strativa_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j"${JOBS:-$(nproc)}" --target strativa strativa-cli strativa-report \
  strativa_packaging_files
rm -f build/strativa_*.deb
(cd build && cpack -B "$PWD" >/dev/null)
rm -rf build/_CPack_Packages
deb=$(ls build/strativa_*.deb)
if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb"
else
  echo "package.sh: lintian is not installed; the package was not checked with it"
fi
echo "Wrote $deb; install it with: apt install ./$deb"
