#!/bin/sh
# The Windows program's serve under wine, stopped with Ctrl-C as a user stops it in a console
# (wine hands SIGINT to the program as the console's Ctrl-C): its address answers 200 with the
# token and 403 with another, and it then quits cleanly, exit 0, its preferences written.
#   windows-quit-on-ctrl-c.sh WINE-RUN PREFIX ZORLAT-HOST-EXE
set -eu
runner=$1
prefix=$2
program=$3
work=$(mktemp -d)
serve=
trap 'if [ -n "$serve" ]; then kill -KILL "$serve" 2>/dev/null || true; fi; rm -rf "$work"' EXIT
cd "$work"
"$runner" "$prefix" "$program" serve --port 0 --prefs preferences.json --folder . >out.txt 2>err.txt &
serve=$!
address=
for _ in $(seq 1 600); do
    address=$(head -n 1 out.txt | tr -d '\r')
    [ -n "$address" ] && break
    kill -0 "$serve" 2>/dev/null || { echo "serve ended before printing its address:"; cat err.txt; exit 1; }
    sleep 0.1
done
case "$address" in
http://127.0.0.1:*/\?token=?*) ;;
*) echo "not the page's address: '$address'"; cat err.txt; exit 1 ;;
esac
python3 - "$address" <<'PY'
import sys, urllib.error, urllib.request
address = sys.argv[1]
def status(url):
    try:
        return urllib.request.urlopen(url, timeout=20).status
    except urllib.error.HTTPError as error:
        return error.code
base, token = address.split("?token=")
cases = [(address, 200), (base + "?token=" + "0" * len(token), 403)]
failed = [(url, want, got) for url, want in cases if (got := status(url)) != want]
for url, want, got in failed:
    print(f"{url}: {got}, not {want}")
sys.exit(1 if failed else 0)
PY
kill -INT "$serve"
status=0
wait "$serve" || status=$?
serve=
if [ "$status" -ne 0 ]; then echo "serve quit with status $status:"; cat err.txt; exit 1; fi
[ -s preferences.json ] || { echo "no preferences written at quit"; exit 1; }
echo "served, refused another token, quit cleanly"
