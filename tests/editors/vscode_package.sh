#!/bin/sh
# Packages the VS Code extension with the project's script and checks what the .vsix holds:
# the manifest, grammar, language configuration, entry point and licence, the language client
# with its dependencies, and none of the tests or of the packages used only to build and test.
# vscode_package.sh PACKAGE_SCRIPT OUT_DIR
set -eu
. "$(dirname "$0")/skip.sh"
command -v node >/dev/null || skip "node is not installed"
[ -d "$PRU_EDITORS/vscode/node_modules/@vscode/vsce" ] ||
  skip "the npm packages of editors/vscode are not installed"
rm -rf "$2"
mkdir -p "$2"
"$1" "$2/proptext.vsix" >"$2/package.log" 2>&1 || { cat "$2/package.log"; exit 1; }
exec python3 - "$2/proptext.vsix" <<'PYTHON'
import json, sys, zipfile

names = set(zipfile.ZipFile(sys.argv[1]).namelist())
manifest = json.loads(zipfile.ZipFile(sys.argv[1]).read("extension/package.json"))
faults = []
for name in ["extension/package.json", "extension/syntaxes/proptext.tmLanguage.json",
             "extension/language-configuration.json", "extension/src/extension.js",
             "extension/LICENSE.txt", "extension/README.md",
             "extension/node_modules/vscode-languageclient/node.js",
             "extension/node_modules/vscode-languageserver-protocol/package.json",
             "extension/node_modules/vscode-jsonrpc/package.json"]:
    if name not in names:
        faults.append("missing: " + name)
for prefix in ["extension/test/", "extension/node_modules/vscode-textmate/",
               "extension/node_modules/vscode-oniguruma/", "extension/node_modules/@vscode/vsce/",
               "extension/node_modules/.bin/"]:
    if any(n.startswith(prefix) for n in names):
        faults.append("packaged, though only for building or testing: " + prefix)
if manifest["contributes"]["languages"][0]["id"] != "proptext":
    faults.append("language id: " + manifest["contributes"]["languages"][0]["id"])
for fault in faults:
    print(fault)
print(f"{len(names)} files in the .vsix, {len(faults)} faults")
sys.exit(1 if faults else 0)
PYTHON
