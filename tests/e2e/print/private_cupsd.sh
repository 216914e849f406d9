# SPDX-License-Identifier: GPL-3.0-or-later
# A private print spooler for the end-to-end tests, to be sourced: a cupsd of its own (own
# configuration, own socket, nothing of the system's touched) with a PDF queue that writes to a
# file. startPrivateCupsd <work folder> starts it, exports CUPS_SERVER and sets:
#   queue, output (the PDF the queue writes), ppd, cupsd_pid, lpadmin
# and stopPrivateCupsd stops it. Both need root; skip (exit 77) when the spooler cannot run.

skip() {
    echo "SKIPPED: $*"
    exit 77
}

startPrivateCupsd() {
    local work=$1 socket
    [ "$(id -u)" -eq 0 ] || skip "a private cupsd needs root"
    export PATH=$PATH:/usr/sbin:/sbin
    local cupsd
    cupsd=$(command -v cupsd) || skip "cupsd is not installed (package cups)"
    lpadmin=$(command -v lpadmin) || skip "lpadmin is not installed (package cups-client)"
    ppd=/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd
    [ -f "$ppd" ] || skip "no PDF printer description at $ppd (package cups-filters)"

    # The spooler's filters run as lp: they must reach the spool and the output folder.
    mkdir -p "$work"/{conf/ppd,spool/tmp,cache,state,log,out}
    chmod 755 "$work"
    chown lp "$work/out" 2>/dev/null || chmod 777 "$work/out"
    socket=$work/cups.sock
    output=$work/out/checks.pdf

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
    queue=PayquillChecks
    "$lpadmin" -p "$queue" -E -v "file://$output" -P "$ppd"
    "$lpadmin" -d "$queue"
}

stopPrivateCupsd() {
    if [ -n "${cupsd_pid:-}" ] && kill -0 "$cupsd_pid" 2>/dev/null; then
        kill "$cupsd_pid"
        for _ in $(seq 50); do
            kill -0 "$cupsd_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$cupsd_pid" 2>/dev/null || true
    fi
}

# The set-up every real-window printing test shares. startPrintingWork <name> skips without the
# tools that drive the window and read the PDF back, makes the scratch folder `work` (removed,
# with the spooler, when the script ends) and starts the spooler in it. makeProgramFolder then
# copies the program <exe> into `folder`, its data folder, beside a private runtime folder.
startPrintingWork() {
    command -v xdotool >/dev/null || skip "xdotool is not installed (scripts/setup.sh installs it)"
    command -v pdftotext >/dev/null || skip "pdftotext is not installed (package poppler-utils)"
    work=$(mktemp -d "/tmp/payquill-$1.XXXXXX")
    trap 'stopPrivateCupsd; rm -rf "$work"' EXIT
    chmod 755 "$work" # the spooler's filters run as lp and must reach its output
    startPrivateCupsd "$work/cups"
}

makeProgramFolder() {
    folder=$work/Payquill
    mkdir -p "$folder" "$work/runtime"
    chmod 700 "$work/runtime"
    cp "$1" "$folder/payquill"
}
