// Checks how the extension starts and restarts the language server, with stand-ins for the
// editor's API and the language client: node --test test/
'use strict';

const { test, beforeEach } = require('node:test');
const assert = require('node:assert');
const Module = require('node:module');
const path = require('node:path');

// The editor as the extension sees it: settings, their change event, warnings; and every
// language client made, with what it was given and what was done with it.
const editor = { settings: {}, listeners: [], warnings: [], clients: [], startFails: false };

class FakeLanguageClient {
  constructor(id, name, serverOptions, clientOptions) {
    Object.assign(this, { id, name, serverOptions, clientOptions, started: false, stopped: false });
    editor.clients.push(this);
  }
  async start() {
    if (editor.startFails) {
      throw new Error(`spawn ${this.serverOptions.run.command} ENOENT`);
    }
    this.started = true;
  }
  async stop() {
    this.stopped = true;
  }
}

const fakes = {
  vscode: {
    workspace: {
      getConfiguration: (section) => ({
        get: (key, fallback) => editor.settings[`${section}.${key}`] ?? fallback,
      }),
      onDidChangeConfiguration: (listener) => {
        editor.listeners.push(listener);
        return { dispose() {} };
      },
    },
    window: { showWarningMessage: (message) => editor.warnings.push(message) },
  },
  'vscode-languageclient/node': { LanguageClient: FakeLanguageClient, TransportKind: { stdio: 0 } },
};
const load = Module._load;
Module._load = function (request, ...rest) {
  return Object.hasOwn(fakes, request) ? fakes[request] : load.call(this, request, ...rest);
};
const extension = require(path.join(__dirname, '..', 'src', 'extension.js'));

async function changeSetting(name, value) {
  editor.settings[name] = value;
  for (const listener of editor.listeners) {
    await listener({ affectsConfiguration: (section) => name.startsWith(section) || section === name });
  }
}

beforeEach(() => {
  Object.assign(editor, { settings: {}, listeners: [], warnings: [], clients: [], startFails: false });
});

test('starts proptext lsp as the setting names it, and starts it again when the setting changes', async () => {
  editor.settings['proptext.server.path'] = '/opt/pru/bin/proptext';
  await extension.activate({ subscriptions: [] });
  assert.strictEqual(editor.clients.length, 1);
  const [first] = editor.clients;
  assert.deepStrictEqual(first.serverOptions.run, { command: '/opt/pru/bin/proptext', args: ['lsp'], transport: 0 });
  assert.deepStrictEqual(first.clientOptions.documentSelector, [{ language: 'proptext' }]);
  assert.ok(first.started);

  await changeSetting('editor.fontSize', 14);
  assert.strictEqual(editor.clients.length, 1);

  await changeSetting('proptext.server.path', 'proptext-dev');
  assert.ok(first.stopped);
  assert.strictEqual(editor.clients.length, 2);
  assert.strictEqual(editor.clients[1].serverOptions.run.command, 'proptext-dev');
  assert.ok(editor.clients[1].started);

  await extension.deactivate();
  assert.ok(editor.clients[1].stopped);
  assert.deepStrictEqual(editor.warnings, []);
});

test('by default the proptext on the PATH; an empty setting starts no server', async () => {
  await extension.activate({ subscriptions: [] });
  assert.strictEqual(editor.clients[0].serverOptions.run.command, 'proptext');
  await changeSetting('proptext.server.path', '');
  assert.ok(editor.clients[0].stopped);
  assert.strictEqual(editor.clients.length, 1);
  await extension.deactivate();
});

test('a server that does not start is a warning that names the setting, and nothing stops', async () => {
  editor.settings['proptext.server.path'] = 'no-such-proptext';
  editor.startFails = true;
  await extension.activate({ subscriptions: [] });
  assert.strictEqual(editor.warnings.length, 1);
  assert.match(editor.warnings[0], /no-such-proptext lsp\) did not start: spawn no-such-proptext ENOENT/);
  assert.match(editor.warnings[0], /proptext\.server\.path/);
  await extension.deactivate();
  assert.ok(!editor.clients[0].stopped);
});
