// Tokenises the fixture files with the extension's TextMate grammar, as VS Code does, and
// checks the scope at chosen places: node --test test/
'use strict';

const { test } = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const oniguruma = require('vscode-oniguruma');
const textmate = require('vscode-textmate');

const fixtures = path.join(__dirname, '..', '..', '..', 'tests', 'editors', 'fixtures');
const grammarFile = path.join(__dirname, '..', 'syntaxes', 'proptext.tmLanguage.json');

async function loadGrammar() {
  const wasm = fs.readFileSync(require.resolve('vscode-oniguruma/release/onig.wasm'));
  await oniguruma.loadWASM(wasm.buffer.slice(wasm.byteOffset, wasm.byteOffset + wasm.byteLength));
  const registry = new textmate.Registry({
    onigLib: Promise.resolve({
      createOnigScanner: (patterns) => new oniguruma.OnigScanner(patterns),
      createOnigString: (text) => new oniguruma.OnigString(text),
    }),
    loadGrammar: async (scopeName) =>
      scopeName === 'source.proptext'
        ? textmate.parseRawGrammar(fs.readFileSync(grammarFile, 'utf8'), grammarFile)
        : null,
  });
  return registry.loadGrammar('source.proptext');
}

const grammar = loadGrammar();

// The scopes of every token of a file, line by line (lines as VS Code gives them, without
// their CR LF).
async function tokenise(name) {
  const g = await grammar;
  const lines = fs.readFileSync(path.join(fixtures, name), 'latin1').split(/\r?\n/);
  let state = textmate.INITIAL;
  return lines.map((text) => {
    const result = g.tokenizeLine(text, state);
    state = result.ruleStack;
    return { text, tokens: result.tokens };
  });
}

// Each case: [line, a text (its first occurrence) or a regular expression (its match) on
// that line, the innermost scope expected at its first character].
async function checkScopes(name, cases) {
  const lines = await tokenise(name);
  const failures = [];
  for (const [lnum, where, expected] of cases) {
    const line = lines[lnum - 1];
    const col = typeof where === 'string' ? line.text.indexOf(where) : line.text.search(where);
    assert.notStrictEqual(col, -1, `${name}:${lnum}: no ${where} in ${line.text}`);
    const token = line.tokens.find((t) => t.startIndex <= col && col < t.endIndex);
    const innermost = token.scopes[token.scopes.length - 1];
    if (innermost !== expected) {
      failures.push(`${name}:${lnum}:${col + 1} (${where}): ${token.scopes.join(' ')}, expected ${expected}`);
    }
  }
  assert.deepStrictEqual(failures, []);
}

test('headers, property lines and every kind of value', () =>
  checkScopes('values.txt', [
    [1, 'object', 'keyword.control.block.proptext'],
    [1, 'Pru', 'variable.other.object.proptext'],
    [1, ':', 'punctuation.separator.colon.proptext'],
    [1, 'TPru', 'entity.name.type.class.proptext'],
    [1, '[', 'punctuation.definition.index.begin.proptext'],
    [1, '2', 'constant.numeric.integer.decimal.proptext'],
    [2, 'Left', 'support.type.property-name.proptext'],
    [2, '=', 'keyword.operator.assignment.proptext'],
    [2, '-11', 'constant.numeric.integer.decimal.proptext'],
    [3, '$FF', 'constant.numeric.integer.hexadecimal.proptext'],
    [4, 'Font', 'support.type.property-name.proptext'],
    [4, '.', 'punctuation.accessor.proptext'],
    [4, 'Name', 'support.type.property-name.proptext'],
    [4, "'", 'punctuation.definition.string.begin.proptext'],
    [4, 'Sans', 'string.quoted.single.proptext'],
    [5, '1.5E-7', 'constant.numeric.float.proptext'],
    [6, '15000', 'constant.numeric.currency.proptext'],
    [6, 'c', 'keyword.other.unit.suffix.proptext'],
    [7, '45000.5', 'constant.numeric.datetime.proptext'],
    [7, 'd', 'keyword.other.unit.suffix.proptext'],
    [8, '0.1', 'constant.numeric.float.single.proptext'],
    [8, 's', 'keyword.other.unit.suffix.proptext'],
    [9, 'INF', 'constant.numeric.float.proptext'],
    [10, 'it', 'string.quoted.single.proptext'],
    [10, '#39', 'constant.character.numeric.proptext'],
    [10, "'s'", 'punctuation.definition.string.begin.proptext'],
    [10, /(?<=')s(?=')/, 'string.quoted.single.proptext'],
    [11, "''", 'constant.character.escape.proptext'],
    [11, /(?<=s)'$/, 'punctuation.definition.string.end.proptext'],
    [12, "'", 'punctuation.definition.string.begin.proptext'],
    [12, "''", 'punctuation.definition.string.begin.proptext'],
    [12, /'$/, 'punctuation.definition.string.end.proptext'],
    [14, 'part', 'string.quoted.single.proptext'],
    [14, '+', 'keyword.operator.concatenation.proptext'],
    [15, '#13', 'constant.character.numeric.proptext'],
    [15, /#$/, 'constant.character.numeric.proptext'],
    [16, 'clBtnFace', 'variable.other.constant.proptext'],
    [17, 'Pru.Memo1', 'variable.other.constant.proptext'],
    [18, 'True', 'constant.language.boolean.proptext'],
    [19, 'nil', 'constant.language.null.proptext'],
    [20, 'NULL', 'constant.language.null.proptext'],
    [21, '[', 'punctuation.definition.set.begin.proptext'],
    [21, 'akLeft', 'variable.other.constant.proptext'],
    [21, ',', 'punctuation.separator.comma.proptext'],
    [21, ']', 'punctuation.definition.set.end.proptext'],
    [22, ']', 'punctuation.definition.set.end.proptext'],
    [23, '(', 'punctuation.definition.list.begin.proptext'],
    [24, 'one', 'string.quoted.single.proptext'],
    [25, '2', 'constant.numeric.integer.decimal.proptext'],
    [26, '(', 'punctuation.definition.list.begin.proptext'],
    [26, '4', 'constant.numeric.integer.decimal.proptext'],
    [26, ')', 'punctuation.definition.list.end.proptext'],
    [26, /\)$/, 'punctuation.definition.list.end.proptext'],
    [27, '<', 'punctuation.definition.collection.begin.proptext'],
    [28, 'item', 'keyword.control.item.proptext'],
    [28, '5', 'constant.numeric.integer.decimal.proptext'],
    [29, 'Width', 'support.type.property-name.proptext'],
    [30, 'Item', 'support.type.property-name.proptext'],
    [31, 'end', 'keyword.control.end.proptext'],
    [33, 'end', 'keyword.control.end.proptext'],
    [33, '>', 'punctuation.definition.collection.end.proptext'],
    [34, '{', 'punctuation.definition.binary.begin.proptext'],
    [35, '0A1BFF00', 'constant.numeric.binary.proptext'],
    [36, '0a1b', 'constant.numeric.binary.proptext'],
    [36, '}', 'punctuation.definition.binary.end.proptext'],
    [37, 'inherited', 'keyword.control.block.proptext'],
    [37, 'Panel1', 'variable.other.object.proptext'],
    [37, 'TPanel', 'entity.name.type.class.proptext'],
    [38, '(b)', 'string.quoted.single.proptext'],
    [38, 'end', 'string.quoted.single.proptext'],
    [39, 'end', 'keyword.control.end.proptext'],
    [40, 'INLINE', 'keyword.control.block.proptext'],
    [40, 'TFrame1', 'entity.name.type.class.proptext'],
    [41, 'End', 'keyword.control.end.proptext'],
  ]));

test('what the reader refuses stands out, and the next line is read afresh', () =>
  checkScopes('faults.txt', [
    [2, '0A', 'constant.numeric.binary.proptext'],
    [2, '1B0', 'invalid.illegal.binary.proptext'],
    [2, '0G', 'invalid.illegal.binary.proptext'],
    [2, 'G', 'invalid.illegal.binary.proptext'],
    [2, 'cd', 'constant.numeric.binary.proptext'],
    [3, "'unclosed", 'invalid.illegal.unclosed-string.proptext'],
    [4, 'Hint', 'support.type.property-name.proptext'],
    [4, 'closed', 'string.quoted.single.proptext'],
    [5, 'end', 'keyword.control.end.proptext'],
  ]));

test('a whole block on one line', () =>
  checkScopes('one_line.txt', [
    [1, 'Memo1', 'variable.other.object.proptext'],
    [1, 'TMemo', 'entity.name.type.class.proptext'],
    [1, 'Left', 'support.type.property-name.proptext'],
    [1, '8', 'constant.numeric.integer.decimal.proptext'],
    [1, 'end', 'keyword.control.end.proptext'],
  ]));

// VS Code compiles the first line and the language configuration's patterns as JavaScript
// regular expressions: a string as it is, or { pattern, flags }.
const regex = (value) => (typeof value === 'string' ? new RegExp(value) : new RegExp(value.pattern, value.flags));
const readJson = (name) => JSON.parse(fs.readFileSync(path.join(__dirname, '..', name), 'utf8'));

// Each case: a line and whether the pattern matches it.
function checkPattern(label, pattern, cases) {
  const failures = cases.filter(([line, expected]) => pattern.test(line) !== expected);
  assert.deepStrictEqual(failures, [], label);
}

test('the first line that the extension recognises a property text by', () => {
  const language = readJson('package.json').contributes.languages.find((l) => l.id === 'proptext');
  checkPattern('firstLine', regex(language.firstLine), [
    ['object Memo1: TMemo', true],
    ['Object TMemo', true],
    ['INHERITED Form1 : TForm1 [2]', true],
    ['inline Frame1: TFrame1 [-1]', true],
    ['object', false],
    ['Object Oriented Pascal', false],
    ['object Memo1:', false],
    ['end', false],
  ]);
});

test('folding markers and indentation: headers and items to end, lists and collections', () => {
  const configuration = readJson('language-configuration.json');
  checkPattern('folding start', regex(configuration.folding.markers.start), [
    ['object Memo1: TMemo', true],
    ['  INHERITED Panel1: TPanel', true],
    ['    item', true],
    ['  Item = 1', false],
    ['  Items.Count = 1', false],
    ["  Caption = 'object'", false],
  ]);
  checkPattern('folding end', regex(configuration.folding.markers.end), [
    ['end', true],
    ['    end>', true],
    ['  END', true],
    ['  EndMargin = 3', false],
  ]);
  checkPattern('indent after', regex(configuration.indentationRules.increaseIndentPattern), [
    ['object Memo1: TMemo', true],
    ['  Lines.Strings = (', true],
    ['  Columns = <', true],
    ['  Data = {', true],
    ['    item', true],
    ['  Left = 8', false],
    ["    'de componentes')", false],
  ]);
  checkPattern('indent back', regex(configuration.indentationRules.decreaseIndentPattern), [
    ['  end', true],
    ['  Ending = 1', false],
  ]);
});
