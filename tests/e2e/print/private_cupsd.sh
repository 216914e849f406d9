# SPDX-License-Identifier: GPL-3.0-or-later
# A private cupsd for a test, sourced by the test's script: its own configuration, socket and
# spool in a folder of the test's, nothing of the system's touched, with one PDF queue writing
# to a file as the default destination.
#   start_private_cupsd <folder> <queue> <output file>
# sets CUPS_SERVER (exported) and cupsd_pid, and exits 77, saying why, when it cannot run here.
# stop_private_cupsd ends it; call it from the script's EXIT trap.

cupsd_pid=

skip() {
    echo "SKIPPED: $*"
    exit 77
}

start_private_cupsd() {
    local work=$1 queue=$2 output=$3
    [ "$(id -u)" -eq 0 ] || skip "a private cupsd needs root"
    export PATH=$PATH:/usr/sbin:/sbin
    local cupsd lpadmin
    cupsd=$(command -v cupsd) || skip "cupsd is not installed (package cups)"
    lpadmin=$(command -v lpadmin) || skip "lpadmin is not installed (package cups-client)"
    ppd=/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd
    [ -f "$ppd" ] || skip "no PDF printer description at $ppd (package cups-filters)"

    # The spooler's filters run as lp: they must reach the spool and the output folder.
    mkdir -p "$work"/{conf/ppd,spool/tmp,cache,state,log,out,home}
    chmod 755 "$work"
    chown lp "$work/out" 2>/dev/null || chmod 777 "$work/out"
    local socket=$work/cups.sock

    cat >"$work/conf/cupsd.conf" <<CONF
Listen $socket
LogLevel info
AccessLogLevel all
Browsing No
WebInterface No
DefaultAuthType None
<Policy default>
  JobPrivateAccess default
  JobPrivateValues default
  SubscriptionPrivateAccess default
  SubscriptionPrivateValues default
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
CONF
    cat >"$work/conf/cups-files.conf" <<CONF
FileDevice Yes
ServerRoot $work/conf
RequestRoot $work/spool
TempDir $work/spool/tmp
CacheDir $work/cache
StateDir $work/state
AccessLog $work/log/access_log
ErrorLog $work/log/error_log
PageLog $work/log/page_log
SystemGroup root
CONF

    "$cupsd" -f -c "$work/conf/cupsd.conf" -s "$work/conf/cups-files.conf" &
    cupsd_pid=$!

    export CUPS_SERVER=$socket
    for _ in $(seq 100); do
        [ -S "$socket" ] && lpstat -r >/dev/null 2>&1 && break
        kill -0 "$cupsd_pid" 2>/dev/null || break
        sleep 0.1
    done
    if ! lpstat -r >/dev/null 2>&1; then
        cat "$work/log/error_log" 2>/dev/null || true
        skip "the private cupsd did not start"
    fi
    "$lpadmin" -p "$queue" -E -v "file://$output" -P "$ppd"
    "$lpadmin" -d "$queue"
}

stop_private_cupsd() {
    if [ -n "$cupsd_pid" ] && kill -0 "$cupsd_pid" 2>/dev/null; then
        kill "$cupsd_pid"
        for _ in $(seq 50); do
            kill -0 "$cupsd_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$cupsd_pid" 2>/dev/null || true
    fi
}
