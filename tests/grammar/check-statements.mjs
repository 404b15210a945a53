// The statements the module sent during the tests, checked against Oracle's PL/SQL grammar
// (the ANTLR grammar as the npm package dt-sql-parser publishes it, class PLSQL).
//
//   node tests/grammar/check-statements.mjs LOG_FOLDER NODE_MODULES
//
// LOG_FOLDER holds the files that the tests' processes wrote (ZEBLO_STATEMENT_LOG, see
// src/data/StatementLog.h): JSON lines {"sql": ..., "at": ...}. Each distinct text is parsed
// once; a text that does not parse fails the check with its text and where it was built.
// The grammar's known blind spots are worked around here, on this script's copy of the text
// only, each with its reason (see the README, "Oracle's grammar in the tests"):
// - single-letter names E, G, H, K, M, P and T are lexed as keywords (the size suffixes of
//   storage clauses and such): such a name is quoted ("T") in the copy;
// - SET ROLE ... IDENTIFIED BY is refused though Oracle takes it: the copy drops the
//   IDENTIFIED BY clause (the log writes no password; the stand-in checks the password's form,
//   ORA-00988, in every test).
// Exit status: 0 when every text parses, 1 when one does not (or a text's origin is unknown),
// 77 when the grammar is not installed (./test installs it).
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { register } from 'node:module';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const [logFolder, nodeModules] = process.argv.slice(2);
if (!logFolder || !nodeModules) {
  console.error('usage: check-statements.mjs LOG_FOLDER NODE_MODULES');
  process.exit(2);
}
const parserFile = join(nodeModules, 'dt-sql-parser', 'dist', 'parser', 'plsql.js');
if (!existsSync(parserFile)) {
  console.log(`Oracle's grammar is not installed (${parserFile} is missing): ./test installs it ` +
              '(npm ci in the build folder); statements not checked.');
  process.exit(77);
}

register('./dir-imports.mjs', import.meta.url);
const { PLSQL } = await import(pathToFileURL(parserFile).href);

// ---- the statements of the log: text -> the places it was built
const statements = new Map();
const unknown = [];
const files = existsSync(logFolder) ? readdirSync(logFolder).filter((f) => f.endsWith('.jsonl')).sort() : [];
for (const file of files) {
  for (const line of readFileSync(join(logFolder, file), 'utf8').split('\n')) {
    if (!line.trim())
      continue;
    let entry;
    try {
      entry = JSON.parse(line);
    } catch {
      continue;  // a line cut short by a process that was killed while writing
    }
    if (entry.unknown)
      unknown.push(entry);
    if (!statements.has(entry.sql))
      statements.set(entry.sql, new Set());
    statements.get(entry.sql).add(entry.at);
  }
}

// ---- the blind spots, on a copy of the text
const letterKeywords = new Set(['E', 'G', 'H', 'K', 'M', 'P', 'T']);

// The text with each single-letter name of the set quoted; strings, quoted names, comments,
// numbers and bind variables stay as they are.
function quoteLetterNames(text) {
  let out = '';
  let i = 0;
  const n = text.length;
  while (i < n) {
    const c = text[i];
    const rest = text.slice(i);
    let m;
    if (c === "'") {
      let j = i + 1;
      while (j < n && !(text[j] === "'" && text[j + 1] !== "'")) j += text[j] === "'" ? 2 : 1;
      out += text.slice(i, j + 1);
      i = j + 1;
    } else if (c === '"') {
      const j = text.indexOf('"', i + 1);
      const end = j < 0 ? n : j + 1;
      out += text.slice(i, end);
      i = end;
    } else if (rest.startsWith('--')) {
      const j = text.indexOf('\n', i);
      const end = j < 0 ? n : j;
      out += text.slice(i, end);
      i = end;
    } else if (rest.startsWith('/*')) {
      const j = text.indexOf('*/', i + 2);
      const end = j < 0 ? n : j + 2;
      out += text.slice(i, end);
      i = end;
    } else if ((m = /^:[A-Za-z0-9_$#]+/.exec(rest)) || (m = /^[0-9][0-9.]*(?:[eE][+-]?[0-9]+)?/.exec(rest))) {
      out += m[0];
      i += m[0].length;
    } else if ((m = /^[A-Za-z][A-Za-z0-9_$#]*/.exec(rest))) {
      const word = m[0];
      out += letterKeywords.has(word.toUpperCase()) ? `"${word.toUpperCase()}"` : word;
      i += word.length;
    } else {
      out += c;
      i += 1;
    }
  }
  return out;
}

const setRoleIdentified = /^(\s*SET\s+ROLE\s+\S+)\s+IDENTIFIED\s+BY\s+.*$/is;

function harnessCopy(text) {
  const reasons = [];
  let copy = text;
  const role = setRoleIdentified.exec(copy);
  if (role) {
    copy = role[1];
    reasons.push('SET ROLE ... IDENTIFIED BY (refused by the grammar): the clause left out');
  }
  const quoted = quoteLetterNames(copy);
  if (quoted !== copy) {
    copy = quoted;
    reasons.push('single-letter names E G H K M P T (lexed as keywords by the grammar): quoted');
  }
  return { copy, reasons };
}

// ---- the check
const parser = new PLSQL();
const started = Date.now();
const failures = [];
const adjusted = new Map();
for (const [text, places] of statements) {
  const { copy, reasons } = harnessCopy(text);
  for (const r of reasons)
    adjusted.set(r, (adjusted.get(r) ?? 0) + 1);
  const errors = parser.validate(copy);
  if (errors.length) {
    const e = errors[0];
    const message = e.message.length > 300 ? e.message.slice(0, 300) + '...' : e.message;
    failures.push({ text, copy, places, where: `line ${e.startLine}, column ${e.startColumn}`, message });
  }
}

for (const f of failures) {
  console.log('---- does not parse as Oracle SQL or PL/SQL:');
  console.log(f.text);
  if (f.copy !== f.text)
    console.log(`---- as checked:\n${f.copy}`);
  console.log(`---- ${f.where}: ${f.message}`);
  console.log(`---- built at: ${[...f.places].join('; ')}`);
}
for (const u of unknown) {
  console.log('---- a statement whose origin the log cannot tell (a dataset made through std::make_unique ' +
              'or similar without std::source_location::current()):');
  console.log(`${u.sql}\n---- at: ${u.at}`);
}
for (const [reason, count] of adjusted)
  console.log(`adjusted in the check's copy: ${count} statement(s): ${reason}`);
const seconds = ((Date.now() - started) / 1000).toFixed(1);
console.log(`${statements.size} distinct statements from ${files.length} process(es) checked against Oracle's ` +
            `PL/SQL grammar in ${seconds} s: ${statements.size - failures.length} parse, ${failures.length} do not` +
            (unknown.length ? `; ${unknown.length} of unknown origin` : ''));
process.exit(failures.length || unknown.length ? 1 : 0);
