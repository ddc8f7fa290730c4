// The extension's entry point: starts the language server `proptext lsp` for property text
// files, with the program named by the setting proptext.server.path.
'use strict';

const vscode = require('vscode');
const { LanguageClient, TransportKind } = require('vscode-languageclient/node');

let client;

function serverOptions(command) {
  const run = { command, args: ['lsp'], transport: TransportKind.stdio };
  return { run, debug: run };
}

async function start(context) {
  const command = vscode.workspace.getConfiguration('proptext').get('server.path', 'proptext');
  if (!command) {
    return;
  }
  client = new LanguageClient('proptext', 'Property text language server', serverOptions(command), {
    documentSelector: [{ language: 'proptext' }],
  });
  try {
    await client.start();
  } catch (error) {
    client = undefined;
    vscode.window.showWarningMessage(
      `The property text language server (${command} lsp) did not start: ${error.message}. ` +
        'Set proptext.server.path to the proptext program.');
  }
}

async function stop() {
  if (client) {
    const running = client;
    client = undefined;
    await running.stop();
  }
}

async function activate(context) {
  context.subscriptions.push(
    vscode.workspace.onDidChangeConfiguration(async (event) => {
      if (event.affectsConfiguration('proptext.server.path')) {
        await stop();
        await start(context);
      }
    }));
  await start(context);
}

function deactivate() {
  return stop();
}

module.exports = { activate, deactivate };
