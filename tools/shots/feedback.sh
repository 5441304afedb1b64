#!/bin/sh
# Headless PNGs of the moments a run answers back; see feedback.py for the options.
exec /usr/bin/python3 "$(dirname "$0")/feedback.py" "$@"
