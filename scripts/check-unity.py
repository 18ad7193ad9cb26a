#!/usr/bin/env python3
"""Finds what would change meaning, or warn, when a target's sources are
compiled in unity batches (one translation unit including several .cpp files).

Usage: check-unity.py DIR
DIR holds one <target>.txt per unity target, listing the target's batched
sources one a line (CMake writes them, see cmake/LedprocUnity.cmake).

Reported, as file:line: why:
 - a file-local name (unnamed namespace, or static at namespace scope)
   defined in two files of one target, or declared at namespace scope in a
   header of the project: in a batch one would hide, overload or clash with
   the other. The whole target is checked, so the result does not
   depend on how the files fall into batches;
 - a using-directive at namespace scope: it reaches into the files after it;
 - a #define never #undef-ed in its file: it reaches into the files after it;
 - a type of an unnamed namespace used as a base, as a gtest fixture or as a
   member of a class with external linkage: GCC's -Wsubobject-linkage warns
   once the .cpp is an included file.
This reads text, not C++: it is cautious, and a finding may be harmless.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

RAW_STRING = re.compile(r'R"([^(\s]*)\((?:.|\n)*?\)\1"')
TOKENS = re.compile(r'//[^\n]*|/\*(?:.|\n)*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])\'')
DIRECTIVE = re.compile(r'^[ \t]*#(?:[^\n]*\\\n)*[^\n]*', re.M)
# A macro call that stands alone on its line, with no semicolon after it
# (Q_LOGGING_CATEGORY(...), TEST_F(...) before its body on the next line).
MACRO_LINE = re.compile(r'^([ \t]*[A-Z][A-Z0-9_]*\s*\([^;{}]*\))[ \t]*$', re.M)
TEMPLATE = re.compile(r'^\s*template\s*<[^;{}]*?>\s*')
CLASS_HEAD = re.compile(r'^(?:class|struct|union)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)(?:\s+final)?\s*(?::(.*))?$', re.S)
ENUM_HEAD = re.compile(r'^enum(?:\s+(?:class|struct))?\s+(\w+)')
KEYWORDS = {'const', 'constexpr', 'static', 'inline', 'return', 'operator', 'noexcept', 'override',
            'final', 'int', 'bool', 'char', 'void', 'auto', 'unsigned', 'long', 'double', 'float'}


def blank(match):
    """Keeps the line numbers of what a match removes."""
    return re.sub(r'[^\n]', ' ', match.group(0))


def code_of(text):
    text = RAW_STRING.sub(lambda m: '""' + blank(m)[2:], text)
    text = TOKENS.sub(lambda m: '""' + blank(m)[2:] if m.group(0)[0] in '"\'' else blank(m), text)
    text = DIRECTIVE.sub(blank, text)
    return MACRO_LINE.sub(lambda m: m.group(1) + ';', text)


class Block:
    def __init__(self, kind, head, parent, start, name=None):
        self.kind, self.head, self.parent, self.start, self.name = kind, head, parent, start, name
        self.end = None
        self.members = []  # (head, offset) of the declarations directly inside a class
        # Inside an unnamed namespace, or in a class or function that is.
        self.local = kind == 'anon' or (parent is not None and parent.local)


def declared_name(head):
    """The name a namespace-scope declaration or definition introduces."""
    head = TEMPLATE.sub('', head).strip()
    head = re.sub(r'^extern\s+', '', head)
    if re.match(r'(?:friend|enum)\b', head) or re.match(r'using\s+[\w:]+\s*;?$', head):
        return None
    alias = re.match(r'using\s+(\w+)\s*=', head)
    if alias:
        return alias.group(1)
    if head.startswith('typedef'):
        found = re.search(r'(\w+)\s*(?:\)\s*\(.*)?$', head, re.S)
        return found.group(1) if found else None
    head = re.split(r'=', head, maxsplit=1)[0]
    head = head.split('(', 1)[0] if '(' in head else head
    found = re.search(r'(::)?\s*(~?\w+)\s*(?:\[[^\]]*\]\s*)*$', head)
    if not found or found.group(1) or found.group(2) in KEYWORDS or ' ' not in head.strip():
        return None
    return found.group(2)


def scan(path):
    """Returns the file-local names, all namespace-scope names and the
    findings of one source file."""
    text = path.read_text(encoding='utf-8', errors='replace')
    code = code_of(text)
    line = lambda offset: code.count('\n', 0, offset) + 1
    where = lambda offset: f'{path.relative_to(ROOT)}:{line(offset)}'
    top = Block('namespace', '', None, 0)
    blocks, stack, head_start = [top], [top], 0
    names, declared, local_types, findings = {}, {}, set(), []

    def declaration(head, offset, block):
        bare = re.sub(r'^(?:\[\[[^\]]*\]\]\s*)*', '', TEMPLATE.sub('', head).strip())
        directive = re.match(r'using\s+namespace\s+([\w:]+)', bare)
        if directive:
            findings.append(f'{where(offset)}: "using namespace {directive.group(1)}" at namespace scope reaches the next files of a batch')
            return
        klass = CLASS_HEAD.match(bare) or ENUM_HEAD.match(bare)
        name = klass.group(1) if klass else declared_name(bare)
        if not name:
            return
        declared.setdefault(name, line(offset))
        if block.local or bare.startswith('static '):
            names.setdefault(name, line(offset))
            if klass or bare.startswith('using ') or bare.startswith('typedef'):
                local_types.add(name)

    for offset, ch in enumerate(code):
        if ch not in '{};':
            continue
        head = code[head_start:offset]
        parent = stack[-1]
        start = offset - len(head) + (len(head) - len(head.lstrip()))
        if ch == '{':
            bare = TEMPLATE.sub('', head).strip()
            klass = CLASS_HEAD.match(bare)
            if parent.kind in ('namespace', 'anon'):
                if re.fullmatch(r'(?:inline\s+)?namespace\s+[\w:]+', bare) or re.fullmatch(r'extern\s*""', bare):
                    kind = 'namespace'
                elif re.fullmatch(r'(?:inline\s+)?namespace', bare):
                    kind = 'anon'
                elif re.match(r'enum\b(?!\s+(?:class|struct)\b)', bare):
                    kind = 'enum'  # its enumerators are names of the namespace
                    declaration(head, start, parent)
                else:
                    kind = 'class' if klass else 'other'
                    declaration(head, start, parent)
            elif parent.kind == 'class':
                kind = 'class' if klass else 'other'
                parent.members.append((head, start))
            else:
                kind = 'other'
            block = Block(kind, bare, parent, start, klass.group(1) if klass else None)
            blocks.append(block)
            stack.append(block)
        elif ch == '}':
            if len(stack) > 1:
                block = stack.pop()
                block.end = offset
                if block.kind == 'enum':
                    body = code[code.index('{', block.start) + 1:offset]
                    for item in re.finditer(r'(?:^|,)\s*(\w+)', body):
                        declaration('const int ' + item.group(1), block.start, block.parent)
        elif parent.kind in ('namespace', 'anon'):
            declaration(head, start, parent)
        elif parent.kind == 'class':
            parent.members.append((head, start))
        head_start = offset + 1

    # Types of the unnamed namespace inside classes with external linkage.
    def uses_local_type(text):
        return [t for t in local_types if re.search(rf'\b{t}\b', text)]

    for block in blocks:
        if block.kind != 'class' or block.local or block.parent.kind not in ('namespace', 'class'):
            continue
        bases = CLASS_HEAD.match(block.head).group(2) or ''
        for t in uses_local_type(bases):
            findings.append(f'{where(block.start)}: {block.name} derives from {t} of an unnamed namespace (-Wsubobject-linkage)')
        for head, offset in block.members:
            field = head.split('=', 1)[0]
            if '(' in field or re.match(r'\s*(?:using|typedef|friend|static|public|private|protected)\b', field):
                continue
            for t in uses_local_type(field):
                findings.append(f'{where(offset)}: member of {block.name} has type {t} of an unnamed namespace (-Wsubobject-linkage)')
    anon_ranges = [(b.start, b.end or len(code)) for b in blocks if b.kind == 'anon']
    fixtures = set()
    for test in re.finditer(r'\b(?:TEST_F|TEST_P)\s*\(\s*(\w+)', code):
        inside = any(a <= test.start() <= b for a, b in anon_ranges)
        if test.group(1) in local_types and not inside and test.group(1) not in fixtures:
            fixtures.add(test.group(1))
            findings.append(f'{where(test.start())}: fixture {test.group(1)} is in an unnamed namespace, its tests are not (-Wsubobject-linkage)')

    for define in re.finditer(r'^[ \t]*#[ \t]*define[ \t]+(\w+)', text, re.M):
        if not re.search(rf'^[ \t]*#[ \t]*undef[ \t]+{define.group(1)}\b', text[define.end():], re.M):
            findings.append(f'{path.relative_to(ROOT)}:{text.count(chr(10), 0, define.start()) + 1}: '
                            f'#define {define.group(1)} is not #undef-ed at the end of its file')
    return names, declared, findings


def project_headers(sources):
    """The project's headers that the sources include, directly or not."""
    found, todo = set(), list(sources)
    while todo:
        path = todo.pop()
        for include in re.findall(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', path.read_text(errors='replace'), re.M):
            for folder in (path.parent, ROOT, ROOT / 'tests'):
                header = (folder / include).resolve()
                if header.is_file():
                    if header not in found:
                        found.add(header)
                        todo.append(header)
                    break
    return found


def check_target(target, sources):
    findings, seen, header_names = [], {}, {}
    for header in sorted(project_headers(sources)):
        for name, line in scan(header)[1].items():
            header_names.setdefault(name, f'{header.relative_to(ROOT)}:{line}')
    for source in sources:
        names, _, file_findings = scan(source)
        findings += file_findings
        for name, line in names.items():
            seen.setdefault(name, []).append((source.relative_to(ROOT), line))
            if name in header_names:
                findings.append(f'{source.relative_to(ROOT)}:{line}: file-local "{name}" also declared at {header_names[name]}')
    for name, places in sorted(seen.items()):
        if len(places) > 1:
            first = places[0]
            for other in places[1:]:
                findings.append(f'{other[0]}:{other[1]}: file-local "{name}" also defined at {first[0]}:{first[1]}')
    return [f'{target}: {finding}' for finding in findings]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    findings, files = [], 0
    for listing in sorted(pathlib.Path(sys.argv[1]).glob('*.txt')):
        sources = [pathlib.Path(p) for p in listing.read_text().split('\n') if p.strip()]
        files += len(sources)
        findings += check_target(listing.stem, sources)
    print('\n'.join(findings) if findings else f'{files} batched files: nothing found')
    return 1 if findings else 0


if __name__ == '__main__':
    sys.exit(main())
