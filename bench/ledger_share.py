#!/usr/bin/env python3
"""The host ledger's instructions in a callgrind profile of a build with -g: the calls from
outside the ledger into its functions (inclusive), plus the ledger's code inlined elsewhere
(lines of host/core/Ledger*, ObjectHandles*).

    cmake -S . -B build/bench-g -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-g \
        -DZORLAT_BUILD_BENCHMARKS=ON -DZORLAT_BUILD_TESTS=OFF
    cmake --build build/bench-g --target zorlat_bench
    valgrind --tool=callgrind --toggle-collect='bench::TimedRebuild(*' \
        --callgrind-out-file=out build/bench-g/bin/zorlat_bench \
        --benchmark_filter='^Rebuild/plugin/10000$' --benchmark_min_time=0.01 --memory_rebuilds=1
    python3 bench/ledger_share.py out
"""
import re
import sys

LEDGER_FUNCTION = re.compile(r'host::(Ledger|ObjectHandles|LedgerLabel)::')
LEDGER_FILE = re.compile(r'/host/core/(Ledger|ObjectHandles|LedgerKind)\.')
NAMED = re.compile(r'^(fl|fi|fe|fn|cfn|cfi|cfl)=\((\d+)\)(?: (.*))?$')
COST = re.compile(r'^(0x[0-9a-f]+|[+-]?\d+|\*)(?:\s+\S+)?\s+(\d+)$')


def is_ledger_function(name):
    return bool(name) and bool(LEDGER_FUNCTION.search(name.split('(')[0]))


def main(path):
    functions, files = {}, {}
    function = file = callee = None
    total = inlined = called = 0
    after_calls = False
    for line in open(path):
        line = line.rstrip('\n')
        named = NAMED.match(line)
        if named:
            kind, key, text = named.groups()
            table = functions if kind in ('fn', 'cfn') else files
            if text:
                table[key] = text
            if kind == 'fn':
                function = table.get(key)
            elif kind == 'cfn':
                callee = table.get(key)
            elif kind in ('fl', 'fi', 'fe'):
                file = table.get(key)
            continue
        if line.startswith('calls='):
            after_calls = True
            continue
        cost = COST.match(line)
        if not cost:
            continue
        value = int(cost.group(2))
        if after_calls:  # the inclusive cost of the call just named
            after_calls = False
            if is_ledger_function(callee) and not is_ledger_function(function):
                called += value
            continue
        total += value
        if not is_ledger_function(function) and file and LEDGER_FILE.search(file):
            inlined += value
    share = called + inlined
    print(f'{share} of {total} instructions ({100.0 * share / total:.1f} %): '
          f'{called} in calls, {inlined} inlined')


if __name__ == '__main__':
    main(sys.argv[1])
