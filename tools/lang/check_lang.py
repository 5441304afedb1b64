#!/usr/bin/python3
"""Check the interface text file of Flag Quiz (resources/db/lang.json).

The game strips "//" comments from the file line by line, without knowing
about JSON strings, and then reads it as plain records.  A text that holds
"//", a row that repeats a key or a translation that lost a placeholder
would only show up on a phone screen (or end the boot), so this script
refuses them before they are committed.

Usage: /usr/bin/python3 tools/lang/check_lang.py [FILE ...]
With no FILE it checks resources/db/lang.json of this checkout.
Exit status 0 when every file is clean, 1 when any error was found.
"""

import json
import os
import re
import sys

# The thirteen language fields of a row, in the order the file keeps them.
LANGUAGES = ("en", "de", "fr", "pl", "ru", "pt", "es", "ko", "ja", "zh", "it", "nn", "da")
ROW_FIELDS = ("key",) + LANGUAGES

# The formatting lookups take at most two values.
MAX_PLACEHOLDER = 1

DEFAULT_FILE = os.path.normpath(os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "db", "lang.json")
)

_BRACE_ITEM = re.compile(r"\{(\d+)\}")


def strip_comments(text):
    """Remove line comments exactly as the game does before parsing.

    Split at every line feed, cut each line at its first "//", and write a
    line feed after every line, the last one included.  The line count is
    kept, so parse errors point at the right line of the original file.
    """
    return "".join(line.split("//", 1)[0] + "\n" for line in text.split("\n"))


def scan_raw(text):
    """Walk the raw text the way a JSON reader with real comment support would.

    Returns (slashes, row_lines): the (line, column) of every "//" that sits
    inside a quoted string, which the game's stripping would cut apart, and
    the line on which each element object of the root "items" array opens
    (used only to make messages easier to follow).
    """
    slashes = []
    row_lines = []
    depth = 0
    line = 1
    col = 0
    i = 0
    in_string = False
    n = len(text)
    while i < n:
        c = text[i]
        col += 1
        if c == "\n":
            line += 1
            col = 0
            # A JSON string cannot span lines; let the parser report it.
            in_string = False
            i += 1
            continue
        if in_string:
            if c == "\\" and text[i + 1 : i + 2] not in ("", "\n"):
                i += 2
                col += 1
                continue
            if c == '"':
                in_string = False
            elif text.startswith("//", i):
                slashes.append((line, col))
                i += 2
                col += 1
                continue
            i += 1
            continue
        if text.startswith("//", i):
            end = text.find("\n", i)
            i = n if end < 0 else end
            col = 0
            continue
        if c == '"':
            in_string = True
        elif c in "{[":
            depth += 1
            if c == "{" and depth == 3:
                row_lines.append(line)
        elif c in "}]":
            depth -= 1
        i += 1
    return slashes, row_lines


class _DuplicateMember(ValueError):
    pass


def _no_duplicate_members(pairs):
    seen = {}
    for name, value in pairs:
        if name in seen:
            raise _DuplicateMember(name)
        seen[name] = value
    return seen


def _reject_constant(name):
    raise ValueError("%s is not valid JSON" % name)


def placeholder_problems(text):
    """Return (indices, problems) for one text.

    indices is the set of placeholder numbers the text uses; problems lists
    every brace that is not part of a "{n}" item and every n above the
    largest value the lookups can fill.
    """
    indices = set()
    problems = []
    for m in _BRACE_ITEM.finditer(text):
        number = int(m.group(1))
        indices.add(number)
        if number > MAX_PLACEHOLDER:
            problems.append("placeholder %s has no value to fill it (only {0} and {1} exist)" % m.group(0))
    rest = _BRACE_ITEM.sub("", text)
    if "{" in rest or "}" in rest:
        problems.append("stray brace: only {0} and {1} may use braces")
    return indices, problems


def _format_set(indices):
    return ", ".join("{%d}" % i for i in sorted(indices)) if indices else "none"


def check_text(text, name="lang.json"):
    """Check the decoded text of a language file; return a list of error lines."""
    errors = []
    if text.startswith("\ufeff"):
        errors.append("%s: starts with a byte order mark; save it as UTF-8 without one" % name)
        text = text[1:]

    slashes, row_lines = scan_raw(text)
    for line, col in slashes:
        errors.append(
            '%s:%d:%d: "//" inside a text; the game cuts the line there' % (name, line, col)
        )

    try:
        data = json.loads(
            strip_comments(text),
            object_pairs_hook=_no_duplicate_members,
            parse_constant=_reject_constant,
        )
    except _DuplicateMember as e:
        errors.append('%s: field "%s" appears twice in one object' % (name, e.args[0]))
        return errors
    except json.JSONDecodeError as e:
        errors.append("%s:%d:%d: not valid JSON after comment removal: %s" % (name, e.lineno, e.colno, e.msg))
        return errors
    except ValueError as e:
        errors.append("%s: not valid JSON: %s" % (name, e))
        return errors

    if not isinstance(data, dict):
        errors.append("%s: the root must be an object" % name)
        return errors
    for field in data:
        if field != "items":
            errors.append('%s: unknown root field "%s"' % (name, field))
    items = data.get("items")
    if not isinstance(items, list):
        errors.append('%s: the root needs an "items" array' % name)
        return errors
    if not items:
        errors.append('%s: "items" is empty' % name)

    if len(row_lines) != len(items):
        row_lines = None

    first_row_of_key = {}
    for index, row in enumerate(items):
        where = "%s:%d" % (name, row_lines[index]) if row_lines else name
        label = "row %d" % (index + 1)
        if not isinstance(row, dict):
            errors.append("%s: %s is not an object" % (where, label))
            continue
        key = row.get("key")
        if isinstance(key, str) and key:
            label += ' (key "%s")' % key

        for field, value in row.items():
            if field not in ROW_FIELDS:
                errors.append('%s: %s: unknown field "%s"' % (where, label, field))
            elif not isinstance(value, str):
                errors.append('%s: %s: field "%s" must be a text' % (where, label, field))

        if not isinstance(key, str) or not key.strip():
            errors.append("%s: %s: missing or empty key" % (where, label))
        else:
            if key != key.strip():
                errors.append("%s: %s: blanks around the key" % (where, label))
            if key in first_row_of_key:
                errors.append(
                    "%s: %s: duplicate key, first used in row %d"
                    % (where, label, first_row_of_key[key] + 1)
                )
            else:
                first_row_of_key[key] = index

        placeholders = {}
        for lang in LANGUAGES:
            value = row.get(lang)
            if not isinstance(value, str):
                if lang not in row:
                    errors.append('%s: %s: missing language "%s"' % (where, label, lang))
                continue
            if not value.strip():
                errors.append('%s: %s: empty text for "%s"' % (where, label, lang))
                continue
            if value != value.strip():
                errors.append('%s: %s: blanks at the start or end of "%s"' % (where, label, lang))
            if "//" in value:
                errors.append('%s: %s: "//" inside the "%s" text' % (where, label, lang))
            indices, problems = placeholder_problems(value)
            for problem in problems:
                errors.append('%s: %s: "%s": %s' % (where, label, lang, problem))
            placeholders[lang] = indices

        if placeholders:
            reference_lang = "en" if "en" in placeholders else next(iter(placeholders))
            reference = placeholders[reference_lang]
            for lang, indices in placeholders.items():
                if indices != reference:
                    errors.append(
                        '%s: %s: placeholders of "%s" (%s) differ from "%s" (%s)'
                        % (where, label, lang, _format_set(indices), reference_lang, _format_set(reference))
                    )
    return errors


def _display_name(path):
    """The path relative to the working folder when it lies inside it."""
    rel = os.path.relpath(path)
    return path if rel.startswith("..") else rel


def check_file(path):
    """Read a file as UTF-8 and check it; return (row count or None, errors)."""
    name = _display_name(path)
    try:
        with open(path, "rb") as f:
            raw = f.read()
    except OSError as e:
        return None, ["%s: cannot read: %s" % (name, e.strerror)]
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        return None, ["%s: not UTF-8 (byte %d)" % (name, e.start)]
    errors = check_text(text, name)
    rows = None
    if not errors:
        rows = len(json.loads(strip_comments(text.lstrip("\ufeff")))["items"])
    return rows, errors


def main(argv):
    paths = argv[1:] or [DEFAULT_FILE]
    failed = False
    for path in paths:
        rows, errors = check_file(path)
        for error in errors:
            print(error, file=sys.stderr)
        if errors:
            failed = True
            print("%s: %d error(s)" % (_display_name(path), len(errors)), file=sys.stderr)
        else:
            print("%s: OK, %d keys in %d languages" % (_display_name(path), rows, len(LANGUAGES)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
