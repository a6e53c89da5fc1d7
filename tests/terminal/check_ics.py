#!/usr/bin/env python3
"""Parses iCalendar files with the icalendar library and checks what an importer relies on.

Usage: check_ics.py FILE...  Prints one JSON object: the problems found and, per file, the
events as the parser reads them.
"""
import datetime
import json
import sys

import icalendar


def check(path, problems):
    raw = open(path, "rb").read()
    if not raw.endswith(b"\r\n"):
        problems.append(f"{path}: does not end with CRLF")
    for n, line in enumerate(raw.split(b"\r\n")[:-1], 1):
        if b"\n" in line or b"\r" in line:
            problems.append(f"{path}:{n}: bare line break")
        if len(line) > 75:
            problems.append(f"{path}:{n}: {len(line)} octets")
        try:
            line.decode("utf-8")
        except UnicodeDecodeError:
            problems.append(f"{path}:{n}: folded inside a UTF-8 character")

    cal = icalendar.Calendar.from_ical(raw)
    for comp in cal.walk():
        for err in getattr(comp, "errors", []):
            problems.append(f"{path}: {comp.name}: {err}")
    for key in ("VERSION", "PRODID"):
        if key not in cal:
            problems.append(f"{path}: no {key}")
    if str(cal.get("VERSION")) != "2.0":
        problems.append(f"{path}: VERSION is not 2.0")

    events = []
    for ev in cal.walk("VEVENT"):
        uid = str(ev.get("UID", ""))
        for key in ("UID", "DTSTAMP", "DTSTART", "DTEND", "SUMMARY", "CATEGORIES"):
            if key not in ev:
                problems.append(f"{path}: {uid}: no {key}")
        start = ev.decoded("DTSTART")
        end = ev.decoded("DTEND")
        if isinstance(start, datetime.datetime) or not isinstance(start, datetime.date):
            problems.append(f"{path}: {uid}: DTSTART is not a date")
        elif end != start + datetime.timedelta(days=1):
            problems.append(f"{path}: {uid}: DTEND is not the next day")
        if not isinstance(ev.decoded("DTSTAMP"), datetime.datetime):
            problems.append(f"{path}: {uid}: DTSTAMP is not a date-time")
        cats = ev.get("CATEGORIES")
        cats = [str(c) for c in cats.cats] if cats is not None else []
        def language(key):
            value = ev.get(key)
            return value.params.get("LANGUAGE") if value is not None else None
        events.append({
            "uid": uid,
            "languages": [language("SUMMARY"), language("DESCRIPTION"), language("CATEGORIES")],
            "date": start.isoformat(),
            "summary": str(ev.get("SUMMARY", "")),
            "description": str(ev.get("DESCRIPTION", "")),
            "categories": cats,
        })
    return events


def main():
    problems = []
    files = {}
    for path in sys.argv[1:]:
        try:
            files[path] = check(path, problems)
        except Exception as e:  # a file the parser refuses is a problem to report, not a crash
            problems.append(f"{path}: {type(e).__name__}: {e}")
            files[path] = []
    json.dump({"problems": problems, "files": files}, sys.stdout)


if __name__ == "__main__":
    main()
