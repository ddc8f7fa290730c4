#!/usr/bin/env python3
"""Checks that what proptext to-json writes for each file that reads is valid under the
schema, and that the schema refuses what from-json refuses."""
import json
import subprocess
import sys

import jsonschema


def main():
    proptext, schema_path, *files = sys.argv[1:]
    with open(schema_path, encoding="utf-8") as f:
        schema = json.load(f)
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    checked = 0
    faults = []
    for name in files:
        run = subprocess.run([proptext, "to-json", name], capture_output=True, check=False)
        if run.returncode != 0:
            continue
        checked += 1
        for error in validator.iter_errors(json.loads(run.stdout)):
            faults.append(f"{name}: {error.json_path}: {error.message[:200]}")
    # A few forms that from-json refuses must fail the schema too.
    refused = [
        {"properties": []},
        {"class": "T", "colour": 1},
        {"class": "T", "properties": [{"path": "A", "value": 1.5}]},
        {"class": "T", "properties": [{"path": "A", "value": {"int64": 1, "float": 2}}]},
        {"class": "T", "properties": [{"path": "A", "value": {"colour": 1}}]},
        {"class": "T", "properties": [{"path": "A", "value": {"binary": "ABC"}}]},
        {"class": "T", "properties": [{"path": "A", "value": {"set": ["a b"]}}]},
        {"class": "T", "properties": [{"path": "1A", "value": 1}]},
    ]
    for instance in refused:
        if validator.is_valid(instance):
            faults.append(f"the schema accepts {json.dumps(instance)}")
    if checked == 0:
        faults.append("no file read")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
