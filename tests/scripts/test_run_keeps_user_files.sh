#!/usr/bin/env bash
# ./run three times over one dist/, in a copy of the source tree whose build is stubbed (a
# stand-in cmake "builds" a program that prints its build number): the program and the shipped
# files are refreshed, while dravix.ini and the files the user changed or added in dist/ stay.
#
#     tests/scripts/test_run_keeps_user_files.sh SOURCE_TREE
set -euo pipefail
source_tree=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
check() {  # check DESCRIPTION COMMAND...
  if ! "${@:2}"; then echo "FAILED: $1" >&2; failures=$((failures + 1)); fi
}
same() { cmp -s "$1" "$2"; }

# The tree: the real run command and install step, the shipped files, no dependencies to install.
tree=$work/tree
mkdir -p "$tree/scripts"
cp "$source_tree/run" "$tree/"
cp "$source_tree/scripts/install-dist.sh" "$tree/scripts/"
cp -r "$source_tree/programfolder" "$tree/"
printf '#!/bin/sh\nexit 0\n' >"$tree/scripts/install-deps.sh"
chmod +x "$tree/scripts/install-deps.sh"

# The stand-in cmake: configuring does nothing; building writes the program (and, when
# WITH_MODULE is set, the spreadsheet module) for build number $BUILD.
mkdir -p "$work/bin"
cat >"$work/bin/cmake" <<'FAKE'
#!/bin/sh
[ "$1" = "--build" ] || exit 0
mkdir -p build-release/app
printf '#!/bin/sh\necho "program of build %s"\n' "$BUILD" >build-release/app/kalvano
chmod +x build-release/app/kalvano
if [ -n "$WITH_MODULE" ]; then echo "module of build $BUILD" >build-release/app/libkalvano_spreadsheet.so
else rm -f build-release/app/libkalvano_spreadsheet.so; fi
FAKE
chmod +x "$work/bin/cmake"

run() {  # run BUILD [WITH_MODULE]: ./run, which ends by starting the program
  (cd "$tree" && BUILD=$1 WITH_MODULE=${2:-} PATH="$work/bin:$PATH" QT_QPA_PLATFORM=offscreen ./run 2>"$work/messages")
}

dist=$tree/dist
check "the first run starts its own build" test "$(run 1 yes)" = "program of build 1"
for f in language.len language.lde Address1.txt Address6.txt total.xls xls/Empty.xls libkalvano_spreadsheet.so; do
  check "the first run installs $f" test -f "$dist/$f"
done

# The user works with the program: settings stored, an address file edited, one added.
printf '[Init]\r\nLanguage=de\r\n[Setting]\r\nHr_Day= 8\r\nDays= 200\r\n' >"$dist/dravix.ini"
cp "$dist/dravix.ini" "$work/settings"
printf '0,x\r\n1,The user'"'"'s own office\r\n' >"$dist/Address1.txt"
cp "$dist/Address1.txt" "$work/address1"
printf '0,x\r\n1,Added by the user\r\n' >"$dist/Address7.txt"
# The shipped files change: one edited, one no longer shipped.
printf '0,x\r\n1,New head office\r\n' >"$tree/programfolder/Address2.txt"
printf '15,Changed text\r\n' >>"$tree/programfolder/language.len"
rm "$tree/programfolder/Address6.txt"

check "the second run starts the new build" test "$(run 2)" = "program of build 2"
check "dravix.ini is kept" same "$dist/dravix.ini" "$work/settings"
check "the address file the user changed is kept" same "$dist/Address1.txt" "$work/address1"
check "the user says which file was kept" grep -q "dist/Address1.txt" "$work/messages"
check "the address file the user added is kept" test -f "$dist/Address7.txt"
check "an address file the user left is refreshed" same "$dist/Address2.txt" "$tree/programfolder/Address2.txt"
check "a language file is refreshed" same "$dist/language.len" "$tree/programfolder/language.len"
check "a file no longer shipped is removed" test ! -e "$dist/Address6.txt"
check "a module of an older build is removed" test ! -e "$dist/libkalvano_spreadsheet.so"

# A dist/ from before installs were recorded: a file that differs from the shipped one is kept.
rm -f "$dist/.shipped.sha256"
printf '0,x\r\n1,Changed before\r\n' >"$dist/Address3.txt"
cp "$dist/Address3.txt" "$work/address3"
check "the third run starts" test "$(run 3)" = "program of build 3"
check "dravix.ini is kept again" same "$dist/dravix.ini" "$work/settings"
check "the user's address file is still kept" same "$dist/Address1.txt" "$work/address1"
check "a changed file of an unrecorded dist/ is kept" same "$dist/Address3.txt" "$work/address3"
check "the untouched files are recorded again" grep -q " Address2.txt$" "$dist/.shipped.sha256"

if (( failures )); then exit 1; fi
echo "run keeps the user's files: all checks passed"
