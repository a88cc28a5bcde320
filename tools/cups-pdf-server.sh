#!/usr/bin/env bash
# A private CUPS server with PDF queues, for the printing tests and benchmark.
#
#   tools/cups-pdf-server.sh start   starts it (a running one is replaced) and prints the
#                                    variables that point clients at it, as export lines
#   tools/cups-pdf-server.sh stop    stops it and removes its folder; nothing to stop is fine
#
# Everything lives in one folder (TALLIVO_CUPS_DIR, default /tmp/tallivo-cups): configuration,
# socket, spool, logs and the PDFs.  The script makes that folder itself and marks it; it
# removes only a folder so marked, and refuses to start in a folder that it did not make.
# cupsd listens on a socket only, never on a network port.
# The cups-pdf backend always reads /etc/cups/cups-pdf.conf, so cupsd runs in a private mount
# namespace in which the private configuration folder is mounted over /etc/cups: the machine's
# own files are never touched.  Needs root (cupsd, unshare, mount) and the packages cups and
# printer-driver-cups-pdf.
set -euo pipefail

dir=${TALLIVO_CUPS_DIR:-/tmp/tallivo-cups}
queue=Tallivo_PDF
refusing_queue=Tallivo_Refusing
socket=$dir/cups.sock
pid_file=$dir/cupsd.pid
marker=$dir/.made-by-tallivo-cups-pdf-server

die() {
    echo "cups-pdf-server: $*" >&2
    exit 1
}

running_pid() {
    [ -f "$pid_file" ] || return 1
    local pid
    pid=$(cat "$pid_file")
    kill -0 "$pid" 2>/dev/null || return 1
    echo "$pid"
}

stop() {
    [ -e "$dir" ] || return 0
    [ -f "$marker" ] || die "$dir was not made by this script: left as it is"
    local pid
    if pid=$(running_pid); then
        kill "$pid"
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -0 "$pid" 2>/dev/null && kill -9 "$pid"
    fi
    rm -rf "$dir"
}

write_config() {
    mkdir -- "$dir" || die "cannot make $dir"
    touch "$marker"
    mkdir -p "$dir"/{etc/ppd,spool/tmp,state,cache,log,pdf,cups-pdf-spool}
    chmod 0755 "$dir"
    # ghostscript writes the PDF as the job's user.  Without write access it fails quietly:
    # the job still ends "completed", only the file is missing.
    chmod 1777 "$dir/pdf"

    cat >"$dir/etc/cupsd.conf" <<EOF
LogLevel warn
Listen $socket
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow localhost
</Location>
<Policy default>
  JobPrivateAccess default
  JobPrivateValues default
  SubscriptionPrivateAccess default
  SubscriptionPrivateValues default
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF

    cat >"$dir/etc/cups-files.conf" <<EOF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
StateDir $dir/state
CacheDir $dir/cache
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
SystemGroup root lpadmin
User lp
Group lp
EOF

    cat >"$dir/etc/cups-pdf.conf" <<EOF
Out $dir/pdf
AnonDirName $dir/pdf
Spool $dir/cups-pdf-spool
Log $dir/log
UserUMask 0000
Grp lpadmin
DecodeHexStrings 1
EOF
}

wait_until_ready() {
    for _ in $(seq 100); do
        if [ -S "$socket" ] && lpstat -h "$socket" -r 2>/dev/null | grep -q "is running"; then
            return 0
        fi
        running_pid >/dev/null || die "cupsd ended at start; see $dir/log/error_log"
        sleep 0.05
    done
    die "cupsd did not answer on $socket within 5 s"
}

add_queue() {
    # The pdftocairo renderer keeps real fonts in the PDF, so its text can be read back.
    lpadmin -h "$socket" -p "$1" -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd \
        -o pdftops-renderer-default=pdftocairo -o TitlePref=1
}

start() {
    [ "$(id -u)" -eq 0 ] || die "needs root"
    command -v cupsd >/dev/null || die "cupsd missing (package cups)"
    [ -x /usr/lib/cups/backend/cups-pdf ] || die "cups-pdf missing (package printer-driver-cups-pdf)"
    stop
    write_config
    # unshare execs the shell, which execs cupsd: the background job's id is cupsd's.  The
    # inner shell expands its own "$1".
    # shellcheck disable=SC2016
    unshare --mount --propagation private -- sh -c \
        'mount --bind "$1/etc" /etc/cups && exec cupsd -f -c "$1/etc/cupsd.conf" -s "$1/etc/cups-files.conf"' \
        sh "$dir" >"$dir/log/cupsd.out" 2>&1 </dev/null &
    echo $! >"$pid_file"
    wait_until_ready
    add_queue "$queue"
    add_queue "$refusing_queue"
    lpadmin -h "$socket" -d "$queue"
    cupsreject -h "$socket" "$refusing_queue"

    cat >"$dir/env" <<EOF
export CUPS_SERVER=$socket
export TALLIVO_CUPS_QUEUE=$queue
export TALLIVO_CUPS_REFUSING_QUEUE=$refusing_queue
export TALLIVO_CUPS_PDF_DIR=$dir/pdf
EOF
    cat "$dir/env"
}

case "${1:-}" in
start) start ;;
stop) stop ;;
*) die "usage: $0 start|stop" ;;
esac
