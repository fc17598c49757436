#!/usr/bin/env python3
"""The table of a run made of one process per case (bench/run.sh): each plug-in case beside its
floor, the growth from size to size, and the pointer chase. Reads Google Benchmark JSON files."""
import json
import sys

UNITS = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}


def load(paths):
    results = {}
    for path in paths:
        with open(path) as f:
            data = json.load(f)
        for b in data.get("benchmarks", []):
            name = b.get("run_name", b["name"])
            for suffix in ("/min_time:", "/iterations:", "/repeats:"):
                if suffix in name:
                    name = name[: name.index(suffix)]
            median = b.get("aggregate_name") == "median"
            if b.get("run_type") == "aggregate" and not median:
                continue
            if name in results and results[name]["median"] and not median:
                continue
            results[name] = {"us": b["real_time"] * UNITS[b["time_unit"]], "median": median,
                             "allocs": b.get("allocs"), "host_calls": b.get("host_calls"),
                             "per_node": b.get("seconds_per_node"),
                             "error": b.get("error_message", "")}
    return results


def main():
    results = load(sys.argv[1:])
    print("| case | plug-in | floor | plug-in/floor | allocs plug-in / floor | host calls plug-in / floor |")
    print("|---|---|---|---|---|---|")
    for name, plugin in sorted(results.items()):
        if "/plugin" not in name:
            continue
        floor = results.get(name.replace("/plugin", "/floor"))
        label = name.replace("/plugin", "")
        if plugin["error"]:
            print(f"| {label} | not measured: {plugin['error']} | | | | |")
            continue
        if not floor:
            print(f"| {label} | {plugin['us']:.1f} us | | | {plugin['allocs'] or 0:.0f} | "
                  f"{plugin['host_calls'] or 0:.0f} |")
            continue
        print(f"| {label} | {plugin['us']:.1f} us | {floor['us']:.1f} us | "
              f"{plugin['us'] / floor['us']:.2f} | {plugin['allocs'] or 0:.0f} / "
              f"{floor['allocs'] or 0:.0f} | {plugin['host_calls'] or 0:.0f} / "
              f"{floor['host_calls'] or 0:.0f} |")
    for kind in ("Rebuild/plugin", "Rebuild/floor", "RebuildScan/plugin"):
        sizes = sorted(int(n.rsplit("/", 1)[1]) for n in results if n.startswith(kind + "/"))
        for small, large in zip(sizes, sizes[1:]):
            a, b = results[f"{kind}/{small}"], results[f"{kind}/{large}"]
            print(f"growth {small} -> {large} arts, {kind}: {b['us'] / a['us']:.2f} x")
    for name, r in sorted(results.items()):
        if name.startswith("Chase/") and r["per_node"]:
            print(f"{name}: {r['per_node'] * 1e9:.2f} ns per node")
        if name.startswith("RebuildScan/plugin/"):
            arts = int(name.rsplit("/", 1)[1])
            print(f"{name}: {r['us'] * 1e3 / arts:.2f} ns per art")


if __name__ == "__main__":
    main()
