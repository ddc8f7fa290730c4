#!/usr/bin/env python3
"""proptext lsp as a process: a whole session over standard input and output, with a header
that is not the protocol's and a body that is not JSON among the messages; standard output must
hold nothing but framed JSON-RPC messages, and the status must be 0 after shutdown and exit."""
import json
import subprocess
import sys


def frame(body, extra=b""):
    data = body.encode() if isinstance(body, str) else body
    return b"Content-Length: %d\r\n" % len(data) + extra + b"\r\n" + data


def main():
    proptext = sys.argv[1]
    text = "object Memo1: TMemo\r\n  Colr = 1\r\nend\r\n"
    session = b"".join([
        frame(json.dumps({"jsonrpc": "2.0", "id": 1, "method": "initialize",
                          "params": {"capabilities": {}}})),
        frame(json.dumps({"jsonrpc": "2.0", "method": "initialized", "params": {}}),
              b"Content-Type: application/vscode-jsonrpc; charset=utf-8\r\n"),
        b"X-Nonsense: 1\r\n\r\n",
        frame("{not json"),
        frame(json.dumps({"jsonrpc": "2.0", "method": "textDocument/didOpen", "params": {
            "textDocument": {"uri": "file:///m.txt", "languageId": "proptext", "version": 1,
                             "text": text}}})),
        frame(json.dumps({"jsonrpc": "2.0", "id": 2, "method": "shutdown"})),
        frame(json.dumps({"jsonrpc": "2.0", "method": "exit"})),
    ])
    run = subprocess.run([proptext, "lsp"], input=session, capture_output=True, timeout=60,
                         check=False)
    out = run.stdout
    messages = []
    while out:
        header, separator, rest = out.partition(b"\r\n\r\n")
        if not separator or not header.startswith(b"Content-Length: "):
            print("not a frame:", out[:80])
            return 1
        n = int(header[len(b"Content-Length: "):])
        messages.append(json.loads(rest[:n]))
        out = rest[n:]
    kinds = [m.get("error", {}).get("code") if "error" in m else m.get("method", "result")
             for m in messages]
    expected = ["result", -32700, -32700, "textDocument/publishDiagnostics", "result"]
    faults = []
    if kinds != expected:
        faults.append(f"messages: {kinds}, expected {expected}")
    if run.returncode != 0:
        faults.append(f"exit status {run.returncode}")
    if run.stderr:
        faults.append(f"standard error: {run.stderr[:200]!r}")
    diagnostics = [m for m in messages if m.get("method") == "textDocument/publishDiagnostics"]
    if diagnostics and diagnostics[0]["params"]["diagnostics"][0]["message"] != \
            "Error reading Memo1.Colr: Property Colr does not exist":
        faults.append(f"diagnostics: {diagnostics}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
