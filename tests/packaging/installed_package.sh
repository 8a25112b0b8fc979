#!/usr/bin/env bash
# The package made from this build, unpacked into a scratch root (no change to the system): its program runs
# and walks through every screen, the news article and video among them, with the source and build trees out
# of its reach; no path of either is written into any installed file; and lintian, desktop-file-validate and
# appstreamcli find no error.
#
#   installed_package.sh SOURCE_DIR BUILD_DIR          WALK_LANGUAGES (LANG values, default nb_NO.UTF-8)
set -euo pipefail
source_dir=$(cd "$1" && pwd)
build_dir=$(cd "$2" && pwd)
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

package=$("$source_dir/scripts/package" "$build_dir")
scratch=$(mktemp -d /tmp/korvo-installed.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
dpkg -x "$package" "$root"

# Qt's string literals are UTF-16: the paths are looked for in both encodings.
while IFS= read -r -d '' file; do
    for encoding in S l; do
        for tree in "$source_dir" "$build_dir"; do
            if strings -a -e "$encoding" "$file" | grep -qF "$tree"; then
                fail "${file#"$root"} names $tree"
            fi
        done
    done
done < <(find "$root" -type f -print0)

echo "== lintian"
lintian --fail-on error "$package" || fail "lintian found an error"
echo "== desktop-file-validate"
for entry in "$root"/usr/share/applications/*.desktop; do
    desktop-file-validate "$entry" || fail "desktop-file-validate: $entry"
done
echo "== appstreamcli validate"
for metainfo in "$root"/usr/share/metainfo/*.xml; do
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli: $metainfo"
done
echo "== man"
for page in "$root"/usr/share/man/man1/*.1.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man $page: $warnings"
done

# Runs the installed program with the source and build trees hidden behind empty folders, in a mount
# namespace of its own: a path of either that the program still reaches finds nothing, as after a move. The
# build tree goes first, as it may lie inside the source tree. Where no mount namespace may be made, the check
# of the installed files for the trees' paths above is what remains, and this says so.
if unshare --mount true 2>/dev/null; then
    namespace=(unshare --mount)
elif unshare --user --map-root-user --mount true 2>/dev/null; then
    namespace=(unshare --user --map-root-user --mount)
else
    namespace=()
    echo "NOTE: no mount namespace can be made here: the program runs with the source and build trees in reach"
fi
hidden() {
    if [ ${#namespace[@]} -eq 0 ]; then
        "$@"
        return
    fi
    "${namespace[@]}" sh -c "mount -t tmpfs korvo-hidden '$build_dir' && mount -t tmpfs korvo-hidden '$source_dir' &&
        exec \"\$@\"" hidden "$@"
}

korvo=$root/usr/bin/korvo
version=$(hidden env QT_QPA_PLATFORM=offscreen "$korvo" --version) || fail "--version"
echo "== $version"
[[ $version == "korvo "[0-9]* ]] || fail "--version printed: $version"

for language in ${WALK_LANGUAGES:-nb_NO.UTF-8}; do
    pictures=$scratch/walk-$language
    echo "== the walk from the installed program, LANG=$language"
    if ! hidden env LANG="$language" LANGUAGE= LC_ALL= QT_QPA_PLATFORM=offscreen HOME="$scratch/home" \
        "$korvo" --screenshots "$pictures" >"$scratch/walk.out"; then
        fail "the walk (LANG=$language) did not reach every screen"
    fi
    echo "$(wc -l <"$scratch/walk.out") pictures"
    for wanted in news-article news-video; do
        [ -s "$pictures/$wanted.png" ] || fail "no $wanted.png from the walk (LANG=$language)"
    done
done
exit "$failed"
