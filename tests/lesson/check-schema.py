#!/usr/bin/python3
"""The lesson format's JSON Schema agrees with the reader: the example lesson
is valid, and files the reader refuses for their content are not."""
import copy
import json
import sys

import jsonschema

schema = json.load(open(sys.argv[1], encoding="utf-8"))
example = json.load(open(sys.argv[2], encoding="utf-8"))
validator = jsonschema.Draft202012Validator(schema)
jsonschema.Draft202012Validator.check_schema(schema)
errors = list(validator.iter_errors(example))
if errors:
    sys.exit("the example lesson is not valid: " + "; ".join(e.message for e in errors))


def broken(change):
    lesson = copy.deepcopy(example)
    change(lesson)
    return lesson


refused = {
    "another format": broken(lambda l: l.update(formato="ggb")),
    "version as text": broken(lambda l: l.update(versione="1")),
    "no plots": broken(lambda l: l.pop("disegni")),
    "figure unknown": broken(lambda l: l["disegni"][2].update(figura="Cerchio")),
    "q as text": broken(lambda l: l["disegni"][2].update(q="12,5")),
    "beta missing": broken(lambda l: l["disegni"][2].pop("beta")),
    "colour past the palette": broken(lambda l: l["disegni"][2].update(colore=16)),
    "colour not whole": broken(lambda l: l["disegni"][2].update(colore=2.5)),
    "legend not a boolean": broken(lambda l: l["opzioni"].update(legenda="sì")),
    "a newer version": broken(lambda l: l.update(versione=3)),
    "title not a text": broken(lambda l: l.update(titolo=5)),
    "title too long": broken(lambda l: l.update(titolo="\U0001F600" * 201)),
    "caption with a NUL": broken(lambda l: l["disegni"][1].update(didascalia="fine\0")),
    "caption too long": broken(lambda l: l["disegni"][1].update(didascalia="è" * 501)),
    "exercise too long": broken(lambda l: l["disegni"][2].update(esercizio="a" * 4001)),
}
for name, lesson in refused.items():
    if validator.is_valid(lesson):
        sys.exit(f"the schema takes a lesson the program refuses: {name}")
# Unknown keys are passed over, as the reader passes them over.
extra = broken(lambda l: (l.update(autore="M. Rossi"), l["disegni"][0].update(spessore=2)))
if not validator.is_valid(extra):
    sys.exit("the schema refuses unknown keys, which the program passes over")
# Each text as long as it may be, counted in characters as the reader counts
# them.
longest = broken(lambda l: (l.update(titolo="\U0001F600" * 200), l["disegni"][0].update(didascalia="è" * 500,
                                                                                        esercizio="a\n" * 2000)))
if not validator.is_valid(longest):
    sys.exit("the schema refuses texts as long as the program takes")
# A version-1 file has no text: keys of those names are unknown ones.
one = broken(lambda l: (l.update(versione=1, titolo=5), l["disegni"][0].update(didascalia=[1])))
if not validator.is_valid(one):
    sys.exit("the schema refuses a version-1 file's unknown keys, which the program passes over")
print("schema and example agree with the reader")
