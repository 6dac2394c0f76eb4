#!/usr/bin/env python3
"""Refuses an #include that points up the libraries' dependency line.

Each src/<lib> may include its own headers and those of the libraries below
it; tools/ sits on top of src/app. A third-party header stays in the library
that wraps it. Tests, benchmarks and fuzzers may use every library, but SQLite
only through store::Db. Prints one line per violation and exits 1 when there is any.
"""
import pathlib
import re
import sys

# Each library with the libraries directly below it; the README draws the same line.
BELOW = {
    'parallel': [],
    'text': [],
    'json': ['parallel', 'text'],
    'model': ['json'],
    'engine': ['model'],
    'review': ['engine'],
    'boq': ['engine'],
    'xlsx': ['boq', 'platform'],
    'store': ['model', 'platform'],
    'signing': ['json', 'platform'],
    'accounts': ['store', 'signing'],
    'cad_import': ['model'],
    'platform': ['text'],
    'updater': ['signing', 'platform', 'model'],
    'app': ['review', 'xlsx', 'accounts', 'cad_import', 'updater', 'platform'],
    'shell': ['app'],
    'tools': ['app'],
}

# Third-party headers (by prefix) and the only libraries that may include them.
WRAPPED = {
    'sqlite3.h': {'store'},
    'sodium': {'signing', 'accounts'},
    'xlsxwriter': {'xlsx'},
    'unicode/': {'text'},
    'gtk/': {'shell'},
    'gdk/': {'shell'},
    'webkit2/': {'shell'},
    'glib': {'shell'},
    'gio/': {'shell'},
    'libsoup/': {'shell'},
    'JavaScriptCore/': {'shell'},
}

# Third-party headers that tests, benchmarks and fuzzers may not include either.
HIDDEN_FROM_TESTS = ('sqlite3.h',)
TEST_FOLDERS = ('tests', 'bench', 'fuzz')

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = {'.c', '.cc', '.cpp', '.h', '.hpp', '.in'}


def reachable(lib):
    seen, todo = set(), [lib]
    while todo:
        for below in BELOW.get(todo.pop(), []):
            if below not in seen:
                seen.add(below)
                todo.append(below)
    return seen


def owner(relative):
    parts = relative.parts
    if parts[0] == 'src' and len(parts) > 2:
        return parts[1]
    if parts[0] in ('tools', *TEST_FOLDERS):
        return parts[0]
    return None  # src/main.cpp wires everything


def includes(path):
    for number, line in enumerate(path.read_text(encoding='utf-8').splitlines(), 1):
        match = INCLUDE.match(line)
        if match:
            yield number, *match.groups()


def violations(root):
    root = pathlib.Path(root)
    for top in ('src', 'tools', *TEST_FOLDERS):
        for path in sorted((root / top).rglob('*')):
            if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
                continue
            relative = path.relative_to(root)
            lib = owner(relative)
            if lib is None:
                continue
            allowed = reachable(lib) | {lib}
            for number, quote, name in includes(path):
                place = f'{relative}:{number}: {name}'
                if lib in TEST_FOLDERS:
                    if quote == '<' and name.startswith(HIDDEN_FROM_TESTS):
                        yield f'{place}: {lib} reach it only through src/store'
                elif quote == '"':
                    target = name.split('/', 1)[0]
                    if '/' in name and target in BELOW and target not in allowed:
                        yield f'{place}: {lib} may not use {target}'
                else:
                    for prefix, users in WRAPPED.items():
                        if name.startswith(prefix) and lib not in users:
                            yield f'{place}: only {", ".join(sorted(users))} may include it'


def main(argv):
    root = argv[1] if len(argv) > 1 else pathlib.Path(__file__).resolve().parent.parent
    found = list(violations(root))
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
