#!/usr/bin/env bash
# The example document of ./scripts/serve.sh: made in FOLDER by the host program HOST from
# examples/serve-example.script only when it is not there yet, so that what the user saved in it
# is kept from one start to the next. Prints the document's path.
#   scripts/serve-example.sh HOST FOLDER
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
host=$1
folder=$2
document="$folder/example.zdoc"
if [ ! -e "$document" ] && [ ! -L "$document" ]; then
    mkdir -p "$folder"
    (cd "$folder" && "$host" run "$root/examples/serve-example.script" \
        --prefs "$folder/preferences.json" >/dev/null)
fi
echo "$document"
