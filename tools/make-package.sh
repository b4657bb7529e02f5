#!/usr/bin/env bash
# Builds the release Debian package in build-package/: the distribution's build flags with every
# hardening feature (stack protector, _FORTIFY_SOURCE, immediate binding, control-flow
# protection), full debug information kept apart in the -dbgsym package, then lintian when it is
# installed. Prints where the packages are.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-package}
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS) -DNDEBUG"
# Debian finds debug files by a 20-byte build id; LLVM's linker writes a shorter one by default.
ldflags="$(dpkg-buildflags --get LDFLAGS) -Wl,--build-id=sha1"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=None -DECU_BUILD_TESTS=OFF -DECU_BUILD_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" \
  "-DCMAKE_SHARED_LINKER_FLAGS=$ldflags" "-DCMAKE_MODULE_LINKER_FLAGS=$ldflags" >/dev/null
cmake --build "$dir" -j"$(nproc)"
cd "$dir"
rm -f ./*.deb ./*.ddeb
cpack -G DEB >/dev/null

# CMake 3.25 lists the debug package's files under the folder it staged them in; dpkg and
# lintian want them relative to the root. Its documentation is the tool's, as Debian links it.
for ddeb in ./*.ddeb; do
  unpacked=$(mktemp -d)
  dpkg-deb -R "$ddeb" "$unpacked"
  sed -i -E 's#^([0-9a-f]+  )/.*-dbgsym/#\1#' "$unpacked/DEBIAN/md5sums"
  mkdir -p "$unpacked/usr/share/doc"
  ln -s ecuservice "$unpacked/usr/share/doc/ecuservice-dbgsym"
  dpkg-deb --root-owner-group -Zxz -b "$unpacked" "$ddeb" >/dev/null
  rm -rf "$unpacked"
done
ls -1 "$PWD"/*.deb "$PWD"/*.ddeb
# Errors fail the build; the warnings that remain are explained in the README.
if command -v lintian >/dev/null; then lintian --fail-on error ./*.deb ./*.ddeb; fi
