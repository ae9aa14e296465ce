#!/usr/bin/env python3
"""A second opinion on initialization files, from Python's configparser.

    ini_oracle.py write ENTRIES OUT LINE_END   writes the entries of ENTRIES as an INI file
    ini_oracle.py dump IN                      prints every entry of the INI file IN

ENTRIES and the dump hold one entry a line: section, key and value separated by tabs.
LINE_END is "lf" or "crlf". Names keep their letter case, "=" is the only delimiter and
values are taken literally (no "%" interpolation), as the profile functions do.
"""
import configparser
import sys


def new_parser():
    parser = configparser.ConfigParser(delimiters=("=",), interpolation=None)
    parser.optionxform = str
    return parser


def write(entries_path, out_path, line_end):
    parser = new_parser()
    with open(entries_path, encoding="utf-8", newline="\n") as entries:
        for line in entries.read().splitlines():
            section, key, value = line.split("\t")
            if not parser.has_section(section):
                parser.add_section(section)
            parser.set(section, key, value)
    newline = {"lf": "\n", "crlf": "\r\n"}[line_end]
    with open(out_path, "w", encoding="utf-8", newline=newline) as out:
        parser.write(out)


def dump(in_path):
    sys.stdout.reconfigure(encoding="utf-8", newline="\n")
    parser = new_parser()
    with open(in_path, encoding="utf-8") as source:
        parser.read_file(source)
    for section in parser.sections():
        for key, value in parser.items(section):
            sys.stdout.write(f"{section}\t{key}\t{value}\n")


if __name__ == "__main__":
    if sys.argv[1] == "write":
        write(sys.argv[2], sys.argv[3], sys.argv[4])
    else:
        dump(sys.argv[2])
