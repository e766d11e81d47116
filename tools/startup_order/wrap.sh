#!/bin/sh
# The benchmark's BENCH_WRAP while record.py runs it: a record of its own for each program it starts, then the program.
CALL_RECORD=$CALL_RECORDS/$(date +%s%N).$$
export CALL_RECORD
exec "$@"
