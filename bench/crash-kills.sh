#!/bin/sh
# Kills the crash writer of the crash-safety test many more times than the
# test does (default 300) and checks the files after every kill.
#
#     bench/crash-kills.sh [kills]
set -e
build="$(dirname "$0")/../build"
QUILLORA_CRASH_KILLS="${1:-300}" exec "$build/tests/documents/tst_documents_crash_safety"
