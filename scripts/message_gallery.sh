#!/usr/bin/env bash
# Every message and input box the tests reach, drawn as the program shows it:
# runs the test suite with RecordingDialogs logging each box it is asked for,
# then has build/message_gallery draw each different one onto sheets of PNG
# pictures in build/message-gallery/, to be looked at.
#   scripts/message_gallery.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null
log=$PWD/build/message-gallery.log
rm -f "$log"
rm -rf build/message-gallery
if ! (cd build && VANTRELL_MESSAGE_LOG=$log ctest --output-on-failure -j2 >message-gallery-ctest.log 2>&1); then
    tail -n 40 build/message-gallery-ctest.log >&2
    echo "message_gallery: the tests failed; see build/message-gallery-ctest.log" >&2
    exit 1
fi
echo "message_gallery: $(wc -l <"$log") boxes asked for by the tests"
build/message_gallery "$log" build/message-gallery
