#!/usr/bin/env python3
"""Generates src/suitedb/schema/<schema>.sql from the table definitions in scripts/suitedb_schema/.

The definitions are the source of the embedded suite database's schema; the .sql files are
generated from them so that every column gets the same constraints Oracle enforces:

  * VARCHAR2(n): CHECK (length(col) <= n), named "ORA-12899: valor muito grande para a coluna
    SCHEMA.TABELA.COLUNA (máximo: n)";
  * NUMBER(p,s): the value must be a number ("ORA-01722: número inválido para a coluna ...")
    and, rounded to s decimals, smaller than 10^(p-s) in magnitude ("ORA-01438: valor maior
    que a precisão permitida para a coluna ... (NUMBER(p,s))"); NUMBER without precision
    only needs to be a number;
  * DATE: the value must be a day number ("ORA-01861: data inválida para a coluna ...").

Oracle does not refuse more decimals than a column's scale: it rounds the value to the scale
(1.5 stored in NUMBER(1) is 2). Triggers (one after insert, one after update of each small
group of those columns) round the stored values the same way.

SQLite names the failing CHECK constraint in its message ("CHECK constraint failed: <name>"),
so the constraint names carry the Oracle-style message.

Definition format (one file per schema, blocks separated by blank lines):

  TABLE SCHEMA.NAME -- comment
    COLUMN TYPE [PK] [NOT NULL] [DEFAULT value]
    -- comment line inside the column list
    PRIMARY KEY (A, B)          (composite key)
  UNIQUE (A[, B])               (after the columns)
  INDEX NAME (A[, B])
  SEQUENCE SCHEMA.NAME          (an Oracle sequence: a row of the SEQUENCES table)
  VIEW SCHEMA.NAME -- comment
    SELECT ...                  (raw SQLite SQL, indented)
  SQL
    raw SQLite statements       (indented; reference data)

Oracle SCHEMA.NAME becomes the SQLite object SCHEMA$NAME (see src/suitedb/SuiteDatabase.h).

Run: python3 scripts/gen_suitedb_schema.py   (from anywhere; rewrites the ten .sql files)
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFS = os.path.join(ROOT, 'scripts', 'suitedb_schema')
OUT = os.path.join(ROOT, 'src', 'suitedb', 'schema')

SCHEMAS = ['zeblo', 'zeblo_fin', 'zeblo_fis', 'zeblo_ger', 'zeblo_mat', 'zeblo_fro',
           'zeblo_pcp', 'zeblo_rh', 'zeblo_nfe', 'zeblo_ven']

SEQUENCES_TABLE = '''-- Oracle sequences. A sequence SCHEMA.NAME is the row NAME = 'SCHEMA$NAME' of SEQUENCES;
-- VALUE is the last number handed out (0 before the first). NEXTVAL adds 1 to VALUE and
-- returns it, CURRVAL returns VALUE. Loading data with explicit keys must move VALUE past
-- the largest key it wrote.
CREATE TABLE SEQUENCES (
  NAME TEXT NOT NULL PRIMARY KEY,
  VALUE INTEGER NOT NULL DEFAULT 0
);
'''


class DefinitionError(Exception):
    pass


def sqlite_name(qualified):
    if '.' not in qualified:
        return qualified.upper()
    schema, name = qualified.upper().split('.', 1)
    return '%s$%s' % (schema, name)


def quote_name(text):
    return '"%s"' % text.replace('"', '""')


TYPE_RE = re.compile(r'^(NUMBER|VARCHAR2|DATE|CLOB)(?:\((\d+)(?:,(\d+))?\))?$')


def column_checks(table, column, coltype):
    m = TYPE_RE.match(coltype)
    if not m:
        raise DefinitionError('tipo desconhecido %s em %s.%s' % (coltype, table, column))
    base, p, s = m.group(1), m.group(2), m.group(3)
    where = '%s.%s' % (table, column)
    checks = []
    if base == 'VARCHAR2':
        if not p:
            raise DefinitionError('VARCHAR2 sem tamanho em %s' % where)
        checks.append(('ORA-12899: valor muito grande para a coluna %s (máximo: %s)' % (where, p),
                       'length(%s) <= %s' % (column, p)))
    elif base == 'NUMBER':
        checks.append(('ORA-01722: número inválido para a coluna %s' % where,
                       "typeof(%s) IN ('integer', 'real', 'null')" % column))
        if p:
            precision, scale = int(p), int(s or 0)
            digits = precision - scale
            limit = str(10 ** digits) if digits <= 18 else '1e%d' % digits
            rounded = 'round(%s, %d)' % (column, scale) if scale else 'round(%s)' % column
            checks.append(('ORA-01438: valor maior que a precisão permitida para a coluna %s (%s)' % (where, coltype),
                           'abs(%s) < %s' % (rounded, limit)))
    elif base == 'DATE':
        checks.append(('ORA-01861: data inválida para a coluna %s' % where,
                       "typeof(%s) IN ('integer', 'real', 'null')" % column))
    return checks


def parse(path):
    blocks = []
    current = None
    with open(path, encoding='utf-8') as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip('\n')
            if not line.strip():
                current = None
                continue
            where = '%s:%d' % (os.path.basename(path), number)
            if line.startswith(' '):
                if current is None:
                    raise DefinitionError('%s: linha indentada fora de um bloco' % where)
                current['body'].append((where, line.strip()))
                continue
            head, _, comment = line.partition('--')
            words = head.split()
            keyword = words[0]
            if keyword in ('TABLE', 'VIEW'):
                current = dict(kind=keyword, name=words[1], comment=comment.strip(), body=[], extra=[])
                blocks.append(current)
            elif keyword == 'SQL':
                current = dict(kind='SQL', body=[])
                blocks.append(current)
            elif keyword in ('UNIQUE', 'INDEX', 'SEQUENCE'):
                if keyword == 'SEQUENCE':
                    blocks.append(dict(kind='SEQUENCE', name=words[1]))
                elif current is None or current['kind'] != 'TABLE':
                    raise DefinitionError('%s: %s fora de uma tabela' % (where, keyword))
                else:
                    current['extra'].append((keyword, head.strip()))
            else:
                raise DefinitionError('%s: não entendi "%s"' % (where, line))
    return blocks


COLUMN_RE = re.compile(r'^([A-Z][A-Z0-9_]*)\s+([A-Z0-9]+(?:\(\d+(?:,\d+)?\))?)((?:\s+PK)?)((?:\s+NOT NULL)?)(?:\s+DEFAULT\s+(.+))?$')


# Columns per update trigger: an UPDATE carries (and SQLite compiles into it) only the triggers
# of the groups whose columns it sets, so a table with hundreds of rounded columns does not make
# every UPDATE of one of them carry the rounding of all of them.
ROUNDING_GROUP = 8


def rounding_triggers(qualified, name, scaled):
    """Triggers that round NUMBER(p,s) columns to their scale after every write: one after
    insert, and one after update of each small group of columns."""
    if not scaled:
        return []
    def rounded(column, scale, prefix=''):
        return 'round(%s%s, %d)' % (prefix, column, scale) if scale else 'round(%s%s)' % (prefix, column)
    def trigger(event, trigger_name, group):
        when = '\n     OR '.join('NEW.%s <> %s' % (c, rounded(c, s, 'NEW.')) for c, s in group)
        sets = ',\n         '.join('%s = %s' % (c, rounded(c, s)) for c, s in group)
        body = 'BEGIN\n  UPDATE %s\n     SET %s\n   WHERE rowid = NEW.rowid;\nEND;' % (name, sets)
        return 'CREATE TRIGGER %s %s ON %s\n  WHEN %s\n%s' % (trigger_name, event, name, when, body)
    out = [trigger('AFTER INSERT', '%s$ARREDONDA_INS' % name, scaled)]
    groups = [scaled[i:i + ROUNDING_GROUP] for i in range(0, len(scaled), ROUNDING_GROUP)]
    for number, group in enumerate(groups, 1):
        suffix = '' if len(groups) == 1 else '_%d' % number
        columns = ', '.join(c for c, _ in group)
        out.append(trigger('AFTER UPDATE OF %s' % columns, '%s$ARREDONDA_UPD%s' % (name, suffix), group))
    return out


def table_sql(block):
    qualified = block['name']
    name = sqlite_name(qualified)
    lines = []
    keys = []
    seen = set()
    scaled = []
    for where, text in block['body']:
        if text.startswith('--'):
            lines.append('  ' + text)
            continue
        if text.startswith('PRIMARY KEY'):
            keys.append(text)
            continue
        m = COLUMN_RE.match(text)
        if not m:
            raise DefinitionError('%s: coluna mal escrita: %s' % (where, text))
        column, coltype, pk, notnull, default = m.groups()
        number = re.match(r'^NUMBER\((\d+)(?:,(\d+))?\)$', coltype)
        if number:
            scaled.append((column, int(number.group(2) or 0)))
        if column in seen:
            raise DefinitionError('%s: coluna repetida %s' % (where, column))
        seen.add(column)
        parts = ['  %s %s' % (column, coltype)]
        if pk:
            parts.append('NOT NULL PRIMARY KEY')
        elif notnull:
            parts.append('NOT NULL')
        if default:
            parts.append('DEFAULT ' + default)
        definition = ' '.join(parts)
        for message, expression in column_checks(qualified.upper(), column, coltype):
            definition += '\n    CONSTRAINT %s CHECK (%s)' % (quote_name(message), expression)
        lines.append(definition + ',')
    for text in keys:
        lines.append('  ' + text + ',')
    for keyword, text in block['extra']:
        if keyword == 'UNIQUE':
            lines.append('  ' + text + ',')
    # The last definition takes no comma (comments may follow it).
    for i in range(len(lines) - 1, -1, -1):
        if not lines[i].lstrip().startswith('--'):
            lines[i] = lines[i][:-1]
            break
    out = []
    if block['comment']:
        out.append('-- %s: %s' % (qualified.upper(), block['comment']))
    out.append('CREATE TABLE %s (' % name)
    out.extend(lines)
    out.append(');')
    for keyword, text in block['extra']:
        if keyword == 'INDEX':
            m = re.match(r'^INDEX\s+(\w+)\s+(\(.*\))$', text)
            if not m:
                raise DefinitionError('índice mal escrito: %s' % text)
            schema = qualified.upper().split('.')[0]
            out.append('CREATE INDEX %s$%s ON %s %s;' % (schema, m.group(1), name, m.group(2)))
    out.extend(rounding_triggers(qualified, name, scaled))
    return '\n'.join(out) + '\n'


def view_sql(block):
    out = []
    if block['comment']:
        out.append('-- %s: %s' % (block['name'].upper(), block['comment']))
    out.append('CREATE VIEW %s AS' % sqlite_name(block['name']))
    out.extend('  ' + text for _, text in block['body'])
    out[-1] += ';'
    return '\n'.join(out) + '\n'


def generate(schema):
    blocks = parse(os.path.join(DEFS, schema + '.txt'))
    parts = ['-- Schema %s of the suite database (embedded SQLite stand-in).\n'
             '-- Generated by scripts/gen_suitedb_schema.py from scripts/suitedb_schema/%s.txt:\n'
             '-- edit the definitions there and regenerate.\n' % (schema.upper(), schema)]
    if schema == 'zeblo':
        parts.append(SEQUENCES_TABLE)
    for block in blocks:
        if block['kind'] == 'TABLE':
            parts.append(table_sql(block))
        elif block['kind'] == 'VIEW':
            parts.append(view_sql(block))
        elif block['kind'] == 'SEQUENCE':
            parts.append("INSERT INTO SEQUENCES (NAME, VALUE) VALUES ('%s', 0);\n" % sqlite_name(block['name']))
        elif block['kind'] == 'SQL':
            parts.append('\n'.join(text for _, text in block['body']) + '\n')
    return '\n'.join(parts)


def main():
    try:
        for schema in SCHEMAS:
            text = generate(schema)
            with open(os.path.join(OUT, schema + '.sql'), 'w', encoding='utf-8') as f:
                f.write(text)
    except DefinitionError as e:
        sys.exit('gen_suitedb_schema: %s' % e)


if __name__ == '__main__':
    main()
