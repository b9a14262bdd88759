"""The mutants of the module's sources: where each kind of one-line fault can be planted, and the list of those that
change nothing anyone can see. scripts/mutants draws from them, builds and tests them."""
import collections
import dataclasses
import hashlib
import json
import re
import shutil
import subprocess
import zlib

# The areas of the module, each mirrored by the test program tests/DT/<area>/, which is called test_<area>.
AREAS = ("agents", "common", "devviews", "explorer", "jobwnd", "options")

# Calls that write to the debug log, which no operator reads: no mutant is planted in a statement that makes one.
LOG_CALLS = {"DebugLog", "_ksLogMessage", "_ksLogMessageF", "LogSlot"}

KEYWORDS = {
    "alignas", "alignof", "auto", "break", "case", "catch", "class", "co_await", "co_return", "const", "constexpr",
    "continue", "decltype", "default", "delete", "do", "else", "enum", "explicit", "for", "goto", "if", "inline",
    "namespace", "new", "noexcept", "operator", "private", "protected", "public", "return", "sizeof", "static",
    "static_assert", "struct", "switch", "template", "throw", "try", "typedef", "typename", "union", "using",
    "virtual", "while",
}


@dataclasses.dataclass(frozen=True)
class Mutant:
    path: str  # relative to the checkout, with slashes
    line: int  # of the first character changed, from 1
    kind: str
    start: int  # the characters [start, end) of the file's text are replaced
    end: int
    replacement: str
    before: str  # the lines changed, as they were and as they become, each stripped and joined by a blank
    after: str
    last: int = 0  # the line of the last character changed, when it is not the first

    def lines(self):
        return range(self.line, max(self.line, self.last) + 1)

    def apply(self, text):
        return text[: self.start] + self.replacement + text[self.end :]

    def key(self):
        return (self.path, self.kind, self.before, self.after)

    def describe(self):
        return f"{self.path}:{self.line} {self.kind} `{self.before}` -> `{self.after}`"


def make_mutant(path, text, kind, start, end, replacement):
    first = text.rfind("\n", 0, start) + 1
    last = text.find("\n", end)
    last = len(text) if last < 0 else last
    changed = text[:start] + replacement + text[end:]

    def squeeze(lines):
        return " ".join(part.strip() for part in lines.split("\n") if part.strip())

    before = squeeze(text[first:last])
    after = squeeze(changed[first : last + len(replacement) - (end - start)])
    line = text.count("\n", 0, start) + 1
    last_line = line + text.count("\n", start, max(start, end - 1))
    return Mutant(path, line, kind, start, end, replacement, before, after, last_line if last_line > line else 0)


# --- Lexing C++

@dataclasses.dataclass
class Token:
    kind: str  # "id", "number", "string", "char" or "op"
    text: str
    start: int
    end: int
    spaced: bool = False  # white space on both sides


OPERATORS = sorted(
    """<=> <<= >>= ->* ... :: -> ++ -- << >> <= >= == != && || += -= *= /= %= &= |= ^= .* ##
    { } [ ] ( ) ; : , . ? ~ ! + - * / % ^ & | = < > #""".split(),
    key=len,
    reverse=True,
)
STRING_PREFIX = re.compile(r'(?:u8|u|U|L)?R?"|(?:u8|u|U|L)?\'')
NUMBER = re.compile(r"\.?[0-9](?:[eEpP][+-]|'[0-9A-Za-z]|[0-9A-Za-z_.])*")
IDENTIFIER = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")


def lex_cpp(text):
    """The tokens of a C++ source, without its comments and preprocessor lines."""
    tokens = []
    position, size = 0, len(text)
    line_start = True  # only white space since the start of the line
    while position < size:
        char = text[position]
        if char == "\n":
            line_start = True
            position += 1
            continue
        if char in " \t\r\f\v":
            position += 1
            continue
        if text.startswith("//", position):
            position = text.find("\n", position)
            position = size if position < 0 else position
            continue
        if text.startswith("/*", position):
            close = text.find("*/", position + 2)
            position = size if close < 0 else close + 2
            continue
        if char == "#" and line_start:
            while True:  # to the end of the line, and of those that a backslash continues
                newline = text.find("\n", position)
                if newline < 0:
                    position = size
                    break
                position = newline + 1
                if not text[:newline].rstrip("\r").endswith("\\"):
                    break
            continue
        line_start = False
        start = position
        prefix = STRING_PREFIX.match(text, position)
        if prefix and (prefix.group().endswith("'") or prefix.group().endswith('"')):
            opening = prefix.group()
            if opening.endswith('R"'):
                delimiter_end = text.find("(", position + len(opening))
                delimiter = text[position + len(opening) : delimiter_end]
                close = text.find(")" + delimiter + '"', delimiter_end)
                position = close + len(delimiter) + 2
                tokens.append(Token("string", text[start:position], start, position))
            else:
                quote = opening[-1]
                position += len(opening)
                while position < size and text[position] != quote:
                    position += 2 if text[position] == "\\" else 1
                position += 1
                tokens.append(Token("string" if quote == '"' else "char", text[start:position], start, position))
        elif char.isdigit() or (char == "." and position + 1 < size and text[position + 1].isdigit()):
            position = NUMBER.match(text, position).end()
            tokens.append(Token("number", text[start:position], start, position))
        elif char.isalpha() or char == "_":
            position = IDENTIFIER.match(text, position).end()
            tokens.append(Token("id", text[start:position], start, position))
        else:
            operator = next(op for op in OPERATORS if text.startswith(op, position))
            position += len(operator)
            tokens.append(Token("op", operator, start, position))
    for token in tokens:
        token.spaced = (
            token.start > 0
            and text[token.start - 1] in " \t\n"
            and token.end < size
            and text[token.end] in " \t\r\n"
        )
    return tokens


def matching(tokens, index):
    """The index of the bracket that closes the one at index."""
    pairs = {"(": ")", "[": "]", "{": "}"}
    opening, closing, depth = tokens[index].text, pairs[tokens[index].text], 0
    for other in range(index, len(tokens)):
        if tokens[other].kind == "op":
            if tokens[other].text == opening:
                depth += 1
            elif tokens[other].text == closing:
                depth -= 1
                if depth == 0:
                    return other
    return len(tokens) - 1


def excluded_tokens(tokens):
    """The tokens in which no mutant is planted: what a static_assert pins, attributes, the operator that an
    operator function names, and every statement that writes to the debug log."""
    excluded = set()
    statement_start = 0
    for index, token in enumerate(tokens):
        following = tokens[index + 1] if index + 1 < len(tokens) else None
        if token.text in ("static_assert", "__attribute__", "alignas", "asm") and following and following.text == "(":
            excluded.update(range(index, matching(tokens, index + 1) + 1))
        elif token.text == "[" and following and following.text == "[":
            excluded.update(range(index, matching(tokens, index) + 1))
        elif token.text == "operator" and following:
            excluded.update((index, index + 1))
        elif token.kind == "id" and token.text in LOG_CALLS and following and following.text == "(":
            end = index
            while end < len(tokens) and tokens[end].text not in (";", "{", "}"):
                end += 1
            excluded.update(range(statement_start, end + 1))
        if token.text in (";", "{", "}"):
            statement_start = index + 1
    return excluded


def after_trailing_return(tokens, index):
    """Whether the brace at tokens[index] follows a trailing return type, `) -> Type`, and so opens a body."""
    position = index - 1
    while position >= 0 and (tokens[position].kind == "id" or tokens[position].text in ("::", "<", ">", ",", "*", "&")):
        position -= 1
    return position > 0 and tokens[position].text == "->" and tokens[position - 1].text in (")", "const", "noexcept")


def template_arguments_end(tokens, position):
    """The index after the template arguments that open at tokens[position], a `<`, or None where it is no list."""
    if tokens[position].spaced:  # a < b is a comparison
        return None
    depth = 0
    while position < len(tokens):
        text = tokens[position].text
        if text == "<":
            depth += 1
        elif text in (">", ">>"):
            depth -= len(text)
            if depth <= 0:
                return position + 1 if depth == 0 else None
        elif text == "(":
            position = matching(tokens, position)
        elif text in (";", "{", "}", ")", "&&", "||"):
            return None
        position += 1
    return None


def code_blocks(tokens):
    """For each token, whether it stands directly in a block of statements (a function's body or a block in it)
    rather than in a class, a namespace, an initializer or a parenthesis."""
    result = [False] * len(tokens)
    stack = [False]
    for index, token in enumerate(tokens):
        result[index] = stack[-1]
        if token.text == "{":
            previous = tokens[index - 1].text if index else ""
            opens_code = (
                previous in (")", "]", "else", "do", "try", "noexcept", "const", "override", "final", "mutable")
                or (previous in (";", "{", "}", ":") and stack[-1])
                or after_trailing_return(tokens, index)
            )
            stack.append(opens_code)
        elif token.text == "}" and len(stack) > 1:
            stack.pop()
        elif token.text in ("(", "["):
            stack.append(False)
        elif token.text in (")", "]") and len(stack) > 1:
            stack.pop()
    return result


COMPARISONS = {"<": "<=", "<=": "<", ">": ">=", ">=": ">", "==": "!=", "!=": "=="}
SWAPS = {
    "&&": ("logic", "||"), "||": ("logic", "&&"),
    "&": ("bitwise", "|"), "|": ("bitwise", "&"), "&=": ("bitwise", "|="), "|=": ("bitwise", "&="),
    "+": ("arithmetic", "-"), "-": ("arithmetic", "+"), "+=": ("arithmetic", "-="), "-=": ("arithmetic", "+="),
}
BOOLEANS = {"TRUE": "FALSE", "FALSE": "TRUE", "true": "false", "false": "true"}
INTEGER = re.compile(r"^(0[xX][0-9A-Fa-f']+|0[bB][01']+|0[0-7']*|[1-9][0-9']*)([uUlLzZ]*)$")


def integer_variants(literal):
    """The kind and the text of each mutant of an integer literal: a bit mask's bit moved by one, any other one more
    and one less (never below zero)."""
    match = INTEGER.match(literal)
    if not match:
        return []
    digits, suffix = match.group(1).replace("'", ""), match.group(2)
    if digits[:2] in ("0x", "0X"):
        value, base = int(digits[2:], 16), 16
    elif digits[:2] in ("0b", "0B"):
        value, base = int(digits[2:], 2), 2
    elif len(digits) > 1 and digits[0] == "0":
        value, base = int(digits, 8), 8
    else:
        value, base = int(digits), 10
    limit = 1 << (64 if "ll" in suffix.lower() else 32)

    def write(number):
        if base == 16:
            hex_digits = f"{number:0{len(digits) - 2}X}"
            return digits[:2] + (hex_digits if digits[2:] == digits[2:].upper() else hex_digits.lower()) + suffix
        if base == 2:
            return digits[:2] + f"{number:0{len(digits) - 2}b}" + suffix
        if base == 8:
            return f"0{number:o}" + suffix
        return f"{number}{suffix}"

    if base == 16 and value and value & (value - 1) == 0:
        return [("mask", write(moved)) for moved in (value << 1, value >> 1) if 0 < moved < limit]
    return [("integer", write(number)) for number in (value + 1, value - 1) if 0 <= number < limit]


WORD = re.compile(r"(?<![%\\A-Za-z0-9_])[A-Za-z](?:&?[A-Za-z])+")
PROSE = re.compile(r"[A-Za-z]{2,}[ ]+[A-Za-z]{2,}")


def text_mutant(path, text, start, end):
    """A word of the text literal at [start, end) changed: it loses its last letter. Which word depends on the
    literal alone, so that the same text gives the same mutant wherever it moves."""
    literal = text[start:end]
    body_start = literal.index('"') + 1
    words = [word for word in WORD.finditer(literal, body_start, len(literal) - 1)]
    if not words:
        return None
    word = words[zlib.crc32(literal.encode("latin-1")) % len(words)]
    cut = word.end() - 1
    return make_mutant(path, text, "text", start + cut, start + cut + 1, "")


def operator_visible(token):
    """Whether a C++ string literal reads as a message to the operator: prose, and no markup."""
    return token.kind == "string" and "R\"" not in token.text[:4] and "<" not in token.text and PROSE.search(token.text)


def cpp_mutants(path, text):
    tokens = lex_cpp(text)
    excluded = excluded_tokens(tokens)
    in_code = code_blocks(tokens)
    mutants = []

    def add(kind, token, replacement):
        mutants.append(make_mutant(path, text, kind, token.start, token.end, replacement))

    for index, token in enumerate(tokens):
        if index in excluded:
            continue
        previous = tokens[index - 1] if index else None
        following = tokens[index + 1] if index + 1 < len(tokens) else None
        if token.kind == "op":
            if token.text in COMPARISONS and token.spaced:
                add("comparison", token, COMPARISONS[token.text])
            elif token.text in SWAPS and token.spaced:
                kind, replacement = SWAPS[token.text]
                strings = {previous.kind if previous else "", following.kind if following else ""}
                if not (kind == "arithmetic" and "string" in strings):
                    add(kind, token, replacement)
            elif token.text == "!" and following and not token.spaced:
                add("not", token, "")
        elif token.kind == "number":
            before = tokens[index - 2].text if index >= 2 else ""
            pure = not in_code[index] and token.text == "0" and previous and previous.text == "=" and following and (
                following.text == ";" and before in (")", "const", "override", "noexcept", "final"))
            if pure:  # a pure virtual function's `= 0`, in a class, is no number
                continue
            for kind, replacement in integer_variants(token.text):
                add(kind, token, replacement)
        elif token.kind == "id" and token.text in BOOLEANS:
            if previous and previous.text in ("return", "=") and following and following.text == ";":
                add("boolean", token, BOOLEANS[token.text])
        elif token.kind == "string" and operator_visible(token):
            if previous and previous.text == "extern":
                continue
            mutant = text_mutant(path, text, token.start, token.end)
            if mutant:
                mutants.append(mutant)
        if token.kind == "id" and in_code[index] and (not previous or previous.text in (";", "{", "}")):
            mutant = call_mutant(path, text, tokens, index, excluded)
            if mutant:
                mutants.append(mutant)
    return mutants


def call_mutant(path, text, tokens, index, excluded):
    """The statement that starts at tokens[index] dropped, if it is a call and nothing else; after the condition of an
    if, for or while, or after an else or a do, an empty block takes its place."""
    prefix_end = index
    while True:
        token = tokens[prefix_end]
        if token.text in ("if", "while", "for", "switch") and tokens[prefix_end + 1].text == "(":
            prefix_end = matching(tokens, prefix_end + 1) + 1
        elif token.text in ("else", "do"):
            prefix_end += 1
        elif token.text in ("case", "default"):
            while tokens[prefix_end].text != ":":
                prefix_end += 1
            prefix_end += 1
        else:
            break
        if prefix_end >= len(tokens):
            return None
    first = prefix_end
    position = first
    if tokens[position].text == "::":
        position += 1
    if tokens[position].kind != "id" or tokens[position].text in KEYWORDS or tokens[position].text.isupper():
        return None
    callee = tokens[position].text
    position += 1
    if position < len(tokens) and tokens[position].text == "<":  # a template's arguments, as in Make<T>(x)
        position = template_arguments_end(tokens, position)
        if position is None or position >= len(tokens) or tokens[position].text != "(":
            return None
    called = False
    while position < len(tokens):
        token = tokens[position]
        if token.text in ("(", "["):
            called = token.text == "("
            position = matching(tokens, position) + 1
        elif token.text in (".", "->", "::") and position + 1 < len(tokens) and tokens[position + 1].kind == "id":
            callee = tokens[position + 1].text
            called = False
            position += 2
            if position < len(tokens) and tokens[position].text == "<":
                position = template_arguments_end(tokens, position)
                if position is None or position >= len(tokens) or tokens[position].text != "(":
                    return None
        else:
            break
    if not called or position >= len(tokens) or tokens[position].text != ";" or callee in LOG_CALLS:
        return None
    if any(other in excluded for other in range(first, position + 1)):
        return None
    replacement = "{}" if first > index else ""
    start, end = tokens[first].start, tokens[position].end
    if not replacement:  # the whole statement goes, with the blank before it
        while start > 0 and text[start - 1] in " \t":
            start -= 1
    return make_mutant(path, text, "call", start, end, replacement)


# --- Resource scripts

RC_FILE_TYPES = {"BITMAP", "ICON", "CURSOR", "HTML", "RCDATA", "MANIFEST", "TEXTINCLUDE", "FONT", "MESSAGETABLE"}
RC_STRING = re.compile(r'"(?:[^"\\\n]|\\.|"")*"')


def rc_mutants(path, text):
    """A word changed in each text of a resource script: its captions, labels, menus and strings. Not the font, a
    control's class, a file that a resource is made of, or anything in a comment or preprocessor line."""
    mutants = []
    offset = 0
    in_comment = False
    for line in text.split("\n"):
        code = line
        if in_comment:
            close = code.find("*/")
            code = " " * len(code) if close < 0 else " " * (close + 2) + code[close + 2 :]
            in_comment = close < 0
        words = code.split()
        if words and not words[0].startswith("#") and not in_comment:
            literals = []
            position = 0
            while True:
                quote = code.find('"', position)
                comment = code.find("//", position)
                block = code.find("/*", position)
                stops = [stop for stop in (comment, block) if stop >= 0]
                if stops and (quote < 0 or min(stops) < quote):
                    if block >= 0 and block == min(stops):
                        close = code.find("*/", block + 2)
                        if close < 0:
                            in_comment = True
                            break
                        position = close + 2
                        continue
                    break
                if quote < 0:
                    break
                match = RC_STRING.match(code, quote)
                if not match:
                    break
                literals.append(match.span())
                position = match.end()
            statement = words[0].upper()
            if statement in ("FONT", "VALUE") or (len(words) > 1 and words[1].upper() in RC_FILE_TYPES):
                literals = []
            elif statement == "CONTROL":
                literals = literals[:1]
            for start, end in literals:
                mutant = text_mutant(path, text, offset + start, offset + end)
                if mutant:
                    mutants.append(mutant)
        offset += len(line) + 1
    return mutants


RC_INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def resource_area(root, relative):
    """The area of the module whose texts a resource script holds, or None. A script belongs to an area when it
    includes the ids of the module's areas, and of no part of the console or the stand-ins; its area is that of the
    first. A script that only other scripts include takes the area of those."""
    text = (root / relative).read_text(encoding="latin-1")
    headers = RC_INCLUDE.findall(text)
    if not any(header.endswith(".h") for header in headers):
        includers = [
            other
            for other in sorted((root / "resources").rglob("*.rc"))
            if f'"{relative}"' in other.read_text(encoding="latin-1")
        ]
        return resource_area(root, str(includers[0].relative_to(root))) if includers else None
    areas = []
    for header in headers:
        parts = header.split("/")
        if parts[0] in ("console", "host"):
            return None
        if parts[0] == "DT" and len(parts) > 2 and parts[1] in AREAS:
            areas.append(parts[1])
    return areas[0] if areas else None


def mutants_of(root, relative):
    text = (root / relative).read_text(encoding="latin-1")
    if relative.endswith((".cpp", ".h")):
        return cpp_mutants(relative, text)
    return rc_mutants(relative, text)


def product_files(root):
    """The sources of the module, and the resource scripts of its areas: all that a mutant may be planted in."""
    sources = [path for pattern in ("*.cpp", "*.h") for path in (root / "DT").rglob(pattern)]
    scripts = [path for pattern in ("*.rc", "*.rci") for path in (root / "resources").rglob(pattern)]
    files = [str(path.relative_to(root)) for path in sources]
    files += [name for name in (str(path.relative_to(root)) for path in scripts) if resource_area(root, name)]
    return sorted(files)


def area_of(root, relative):
    """The area of the module that a product file belongs to, or None (the module's entry, its platform headers)."""
    parts = relative.split("/")
    if parts[0] == "DT":
        return parts[1] if len(parts) > 2 and parts[1] in AREAS else None
    return resource_area(root, relative)


# --- Changes

HUNK = re.compile(r"^@@ -\d+(?:,\d+)? \+(\d+)(?:,(\d+))? @@", re.MULTILINE)


def added_lines(root, base, files):
    """For each of the files, the numbers of the lines that the working tree has and base has not."""
    result = {}
    untracked = set(
        subprocess.run(
            ["git", "-C", str(root), "ls-files", "--others", "--exclude-standard", "--", *files],
            capture_output=True, text=True, check=True,
        ).stdout.split()
    )
    for name in files:
        if name in untracked:
            count = (root / name).read_text(encoding="latin-1").count("\n") + 1
            result[name] = set(range(1, count + 1))
            continue
        diff = subprocess.run(
            ["git", "-C", str(root), "diff", "--no-color", "--no-ext-diff", "-U0", base, "--", name],
            capture_output=True, text=True, check=True, encoding="latin-1",
        ).stdout
        lines = set()
        for match in HUNK.finditer(diff):
            first, count = int(match.group(1)), int(match.group(2) or 1)
            lines.update(range(first, first + count))
        if lines:
            result[name] = lines
    return result


# --- Equivalent mutants

ENTRY = re.compile(r"^(\S+) (\S+) `(.*)` -> `(.*)`$")


def remove_stale_checkouts(root, output, own):
    """Removes the checkouts that a sweep of root left in output when it was killed outright (by a power cut or
    SIGKILL) and so could not clean up, with their worktrees, keeping the folder own. Call it only while holding the
    lock of output, which no live sweep then holds."""
    stale = [folder for folder in sorted(output.glob("checkouts-*")) if folder != own and folder.is_dir()]
    for folder in stale:
        shutil.rmtree(folder, ignore_errors=True)
    # git forgets the worktrees whose folders are gone.
    subprocess.run(["git", "worktree", "prune"], cwd=root, capture_output=True)
    return stale


class EquivalentsError(Exception):
    pass


def draw(mutants, count, seed):
    """count of the mutants, chosen by the seed. Each mutant's chance comes from the seed and what it changes (its file,
    kind, text before and after, and which of the same change in that file it is), not from its line or from the other
    mutants: a seed names the same mutants again after lines are added, moved or changed elsewhere, so that a sample
    can be tried once more after its survivors are closed. The mutants come in the order of their draw."""
    seen = collections.Counter()
    ranked = []
    for mutant in mutants:
        key = mutant.key()
        seen[key] += 1
        name = "\0".join((str(seed), *key, str(seen[key])))
        ranked.append((hashlib.sha256(name.encode("utf-8", "surrogateescape")).digest(), len(ranked), mutant))
    ranked.sort(key=lambda entry: entry[:2])
    return [mutant for _, _, mutant in ranked[:count]]


def read_equivalents(path):
    """The mutants of the list of equivalent ones, by file, kind, and the line before and after, each with its reason.
    An entry is a mutant's line as the sweep prints it, without the line number and the result, followed by its
    reason on indented lines."""
    entries = {}
    if not path.exists():
        return entries
    key = None
    for number, line in enumerate(path.read_text(encoding="latin-1").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        if line[0] in " \t":
            if key is None:
                raise EquivalentsError(f"{path}:{number}: a reason with no mutant before it")
            entries[key] = (entries[key] + " " + line.strip()).strip()
            continue
        match = ENTRY.match(line)
        if not match:
            raise EquivalentsError(f"{path}:{number}: not of the form: FILE KIND `BEFORE` -> `AFTER`")
        key = match.groups()
        entries[key] = ""
    for key, reason in entries.items():
        if not reason:
            raise EquivalentsError(f"{path}: the mutant {key[0]} {key[1]} `{key[2]}` has no reason")
    return entries


# --- Coverage: which tests run each line of the module

# The folder of the module's sources, as the coverage data names them.
COVERED = "DT/"


def gcov_lines(output):
    """The lines of the module that gcov's JSON documents (one a line, as --json-format --stdout prints them) count:
    for each file, each line that has code and whether it ran."""
    lines = {}
    for document in output.splitlines():
        if not document.strip():
            continue
        for entry in json.loads(document)["files"]:
            name = entry["file"]
            if not name.startswith(COVERED):
                continue
            counts = lines.setdefault(name, {})
            for line in entry["lines"]:
                number = line["line_number"]
                counts[number] = counts.get(number, False) or line["count"] > 0
    return lines


class CoverageMap:
    """For each line of the module that has code, the tests that ran it; and the tests whose run gave no count, which
    may run any line. Made for one state of the sources and the tests, named by key."""

    def __init__(self, key, tests, lines, unmeasured):
        self.key = key
        self.tests = list(tests)  # the names of the tests measured, by index
        self.lines = lines  # {file: {line: [index of a test that ran it]}}, with each line that has code
        self.unmeasured = list(unmeasured)

    @classmethod
    def make(cls, key, executable, runs, unmeasured):
        """From the lines that have code ({file: {line: ...}}) and, for each test measured, the lines that it ran."""
        tests = sorted(runs)
        lines = {name: {number: [] for number in numbers} for name, numbers in executable.items()}
        for index, test in enumerate(tests):
            for name, counts in runs[test].items():
                for number, ran in counts.items():
                    if ran:
                        lines.setdefault(name, {}).setdefault(number, []).append(index)
        return cls(key, tests, lines, unmeasured)

    def save(self, path):
        data = {"key": self.key, "tests": self.tests, "unmeasured": self.unmeasured,
                "lines": {name: {str(number): runners for number, runners in numbers.items()}
                          for name, numbers in self.lines.items()}}
        temporary = path.with_suffix(".new")
        temporary.write_text(json.dumps(data, separators=(",", ":")))
        temporary.replace(path)

    @classmethod
    def load(cls, path, key):
        """The map at path if it was made for key, or None."""
        try:
            data = json.loads(path.read_text())
        except (OSError, ValueError):
            return None
        if data.get("key") != key:
            return None
        lines = {name: {int(number): runners for number, runners in numbers.items()}
                 for name, numbers in data["lines"].items()}
        return cls(key, data["tests"], lines, data["unmeasured"])

    def runners(self, mutant):
        """The names of the tests that ran a line of the mutant, or None when none of its lines has code for gcov (a
        declaration, a constant that the compiler folds, a resource script): then coverage cannot tell."""
        counted = self.lines.get(mutant.path, {})
        found = [counted[number] for number in mutant.lines() if number in counted]
        if not found:
            return None
        return {self.tests[index] for runners in found for index in runners}


def coverage_order(coverage, mutant, tests, mirror):
    """The tests that a mutant is tried with, of those that it can reach (objects with a name and a program, fastest
    first): those that ran one of its lines, then those of the program that mirrors its area, which also see what a
    count cannot, such as a value folded into another. A test that the map did not measure may run any line, and comes
    last. When no test runs a line of the mutant that has code, only those. None when coverage cannot tell."""
    runners = coverage.runners(mutant) if coverage else None
    if runners is None:
        return None
    measured = set(coverage.tests)
    first = [test for test in tests if test.name in runners]
    rest = [test for test in tests if test.name not in runners and test.name not in measured]
    if runners:
        mirrored = [test for test in tests if test.name not in runners and test.program == mirror]
        rest = mirrored + [test for test in rest if test.program != mirror]
    return first + rest
