#!/usr/bin/env bash
# The Debian package as a library's administrator meets it: build it, lintian
# it, install it with apt (dependencies from the archive), verify the unit, run
# the installed opac-admin against a demo catalogue, and run the installed
# kiosk session under Xvfb (session-test.sh). The package is removed, then
# installed again under a real systemd booted in a container (systemd-test.sh).
#   package-test.sh [BUILD_DIR]
# Needs root: it installs the package system-wide. Exits 77 (skipped) otherwise.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: the package test installs the package system-wide and needs root"
    exit 77
fi

work=$(mktemp -d /tmp/opac-package.XXXXXX)
installed=
cleanup() {
    if [ -n "$installed" ]; then
        DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq opac-kiosk >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

step() { echo "== package test, $SECONDS s: $*"; }
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

step "build"
if ! deb=$("$top/scripts/build-package.sh" "$@" 2>"$work/build.log" | tail -n1) || [ ! -f "$deb" ]; then
    cat "$work/build.log" >&2
    fail "scripts/build-package.sh did not build the package"
fi
echo "$deb"

step "lintian"
lintian --fail-on error --info "$deb"

step "contents"
dpkg-deb --field "$deb" Package Version Depends Recommends
listing=$(dpkg-deb --contents "$deb")
for path in ./usr/bin/opac-kiosk ./usr/bin/opac-admin ./usr/libexec/opac-kiosk/opac-kiosk-session \
    ./lib/systemd/system/opac-kiosk.service ./etc/default/opac-kiosk ./etc/X11/opac-kiosk.conf \
    ./usr/share/man/man1/opac-admin.1.gz ./usr/share/doc/opac-kiosk/copyright ./usr/share/doc/opac-kiosk/changelog.gz; do
    grep -q " $path\$" <<<"$listing" || fail "the package lacks $path"
done

step "install with apt"
export DEBIAN_FRONTEND=noninteractive
# The drivers the test needs are installed already (scripts/install-deps.sh);
# the X server and the rest the package depends on come from the archive.
installed=1 # from here on the package goes again at the end, installed or half so
apt_install() { apt-get install -y -qq --no-install-recommends "$deb" >"$work/apt.log" 2>&1; }
if ! apt_install; then
    # Package lists too old for the archive, or none yet.
    apt-get update -qq
    apt_install || { cat "$work/apt.log" >&2; fail "apt could not install the package"; }
fi
grep '^Setting up ' "$work/apt.log" || true
[ "$(dpkg-query -W -f='${Status}' opac-kiosk)" = "install ok installed" ] || fail "opac-kiosk is not installed"
getent passwd opac-kiosk >/dev/null || fail "the package did not create the user opac-kiosk"
[ "$(getent passwd opac-kiosk | cut -d: -f3)" -lt 1000 ] || fail "opac-kiosk is not a system user"
[ "$(systemctl is-enabled opac-kiosk.service 2>/dev/null)" != enabled ] || fail "the session is enabled on installation"

step "systemd-analyze verify"
# Verified offline, the way systemd would load it: every setting known, the
# programs there, the manual pages it names found (by man, where it is).
man_check=()
command -v man >/dev/null || man_check=(--man=no)
systemd-analyze verify "${man_check[@]}" /lib/systemd/system/opac-kiosk.service

step "installed opac-admin: --help, demo-db, connection set, check"
help=$(/usr/bin/opac-admin --help)
grep -q 'opac-admin check' <<<"$help" || fail "opac-admin --help does not list its commands"
if command -v man >/dev/null; then
    for page in opac-admin opac-kiosk; do
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "the manual page of $page: $warnings"
    done
fi
mkdir -p "$work/machine" "$work/home"
/usr/bin/opac-admin demo-db "$work/demo.db" --records 500
"$top/scripts/odbc-env.sh" "$work/odbc" --sqlite LibODBC "$work/demo.db"
# A private machine store and ODBC configuration: nothing of the CI machine's
# own configuration is read or changed.
export ODBCSYSINI=$work/odbc ODBCINI=$work/odbc/odbc.ini XDG_CONFIG_DIRS=$work/machine HOME=$work/home
unset XDG_CONFIG_HOME
/usr/bin/opac-admin connection set --dsn LibODBC --user sa --password demo
check=$(/usr/bin/opac-admin check)
echo "$check"
grep -qx OK <<<"$check" || fail "check did not connect"
grep -q '^dialect: sqlite' <<<"$check" || fail "check did not name the dialect"

step "kiosk session under Xvfb"
# In a network namespace of its own: the station's named mutex is an abstract
# socket, so no station of another test on this machine is seen, and none of
# ours is seen by others. Where namespaces are not allowed, the test runs
# alone anyway after the other tests in run-tests.sh.
isolate=(unshare --net)
"${isolate[@]}" true 2>/dev/null || isolate=()
"${isolate[@]}" "$here/session-test.sh" "$top" "$work"

step "remove"
apt-get purge -y -qq opac-kiosk >/dev/null
installed=
[ ! -e /usr/bin/opac-kiosk ] || fail "the station is still there after the package was purged"

step "under a real systemd, in a container"
# The machine's installation, with the package's dependencies now on it, is
# the container's read-only lower layer; the package is installed in there.
"$here/systemd-test.sh" "$top" "$deb"
echo "package test passed in $SECONDS s"
