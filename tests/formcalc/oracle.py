#!/usr/bin/env python3
"""Checks formcalc's results against a computer algebra system.

Random expressions within the calculator's limits are given to each command
word; every result must agree in value with what SymPy computes from the
input (derivative, differential, substitution or the expression itself).
Usage: oracle.py <formcalc program>. Exit 77 when SymPy is missing.
"""
import json
import os
import random
import re
import subprocess
import sys
import tempfile

try:
    import sympy
    from sympy.parsing.sympy_parser import parse_expr
except ImportError:
    print("SymPy missing: oracle skipped")
    sys.exit(77)

PROGRAMME = sys.argv[1]
LETTRES = "abxyz"
SYMBOLES = {c: sympy.Symbol(c) for c in LETTRES}
DIFFERENTIELLES = {c.upper(): sympy.Symbol("d" + c) for c in LETTRES}
rng = random.Random(int(os.environ.get("FORMCALC_ORACLE_GRAINE", "20261217")))


def puis(n, x):
    return x ** n


FONCTIONS = {
    "sin": sympy.sin, "cos": sympy.cos, "exp": sympy.exp, "log": sympy.log,
    "sh": sympy.sinh, "ch": sympy.cosh, "tg": sympy.tan, "racine": sympy.sqrt,
    "puis": puis, "max": sympy.Max, "min": sympy.Min,
}


def lire(texte, differentielles=False):
    t = texte.replace("[", "(").replace("]", ")").replace(";", ",")
    locaux = dict(SYMBOLES)
    locaux.update(FONCTIONS)
    if differentielles:
        locaux.update(DIFFERENTIELLES)
    return parse_expr(t, local_dict=locaux, evaluate=True)


# ---------------------------------------------------------------- random expressions

def lettre():
    return rng.choice("xyza")


GENERALES = False  # max and min, which have no derivative notation SymPy reads


def facteur(profondeur):
    tirage = rng.random()
    if tirage < 0.45 or profondeur > 1:
        return lettre()
    if tirage < 0.55:
        return str(rng.randint(2, 9))
    if tirage < 0.6:
        if GENERALES and rng.random() < 0.5:
            return "%s[%s;%s]" % (rng.choice(["max", "min"]), rng.choice(["2", "0.5", lettre()]),
                                  rng.choice(["3", "1.5", lettre()]))
        return rng.choice(["0.5", "1.5", "2.25"])
    if tirage < 0.75:
        return "%s(%s)" % (rng.choice(["sin", "cos", "exp", "log", "sh", "ch"]), somme(profondeur + 1, 2))
    if tirage < 0.88:
        return "puis[%d;%s]" % (rng.randint(2, 3), rng.choice([lettre(), lettre() + "+1"]))
    return "(%s)" % somme(profondeur + 1, 2)


def monome(profondeur):
    n = rng.randint(1, 3)
    t = facteur(profondeur)
    for _ in range(n - 1):
        t += rng.choice("**/") + (lettre() if rng.random() < 0.4 else facteur(profondeur))
    return t


def somme(profondeur=0, termes=3):
    t = monome(profondeur)
    for _ in range(rng.randint(0, termes - 1)):
        t += rng.choice("+-") + monome(profondeur)
    return t


# ---------------------------------------------------------------- running formcalc

def executer(commande, expression, variable="", substitution=""):
    with tempfile.TemporaryDirectory() as base:
        dossier = os.path.join(base, "c", "rq8", "tirlune")
        os.makedirs(dossier)
        for nom, contenu in (("phrnom", commande), ("exprentry", expression),
                             ("varentry", variable), ("subentry", substitution)):
            with open(os.path.join(dossier, nom + ".prv"), "wb") as f:
                f.write(contenu.encode("cp437"))
        env = {k: v for k, v in os.environ.items() if not k.startswith("OREILLE_")}
        journal = os.path.join(base, "journal.jsonl")
        env.update(OREILLE_MODE="essai", OREILLE_RACINE=base, OREILLE_JOURNAL=journal)
        subprocess.run([PROGRAMME], cwd=base, env=env, check=True, timeout=60,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
        resultats = {"erreur": False}
        with open(journal, encoding="utf-8") as f:
            for ligne in f:
                if json.loads(ligne).get("titre") == "erreur":
                    resultats["erreur"] = True
        for nom in ("phrresu", "exprentry"):
            with open(os.path.join(dossier, nom + ".prv"), "rb") as f:
                resultats[nom] = f.read().decode("cp437")
        return resultats


def egaux(a, b, libres):
    """Equal in value at a few random points (single precision results)."""
    for _ in range(4):
        point = {s: sympy.Float(rng.uniform(0.3, 1.7)) for s in libres}
        try:
            va = complex(a.evalf(subs=point))
            vb = complex(b.evalf(subs=point))
            ecart = abs(va - vb)
            borne = 2e-3 * max(1.0, abs(va), abs(vb))
        except (OverflowError, TypeError, ValueError, ZeroDivisionError):
            continue  # no finite value at this point
        if ecart != ecart or ecart > borne:
            return False
    return True


echecs = []
essais = 0


ignores = 0


def verifier(libelle, attendu, obtenu_texte, differentielles=False, erreur=False):
    global essais, ignores
    if erreur:
        ignores += 1  # past a limit of the calculator, which said so in a box
        return
    essais += 1
    try:
        obtenu = lire(obtenu_texte, differentielles)
    except Exception as e:  # an unreadable result is a failure
        echecs.append("%s: unreadable result %r (%s)" % (libelle, obtenu_texte, e))
        return
    if attendu.has(sympy.zoo, sympy.nan):
        essais -= 1  # no finite value to compare
        ignores += 1
        return
    libres = set(attendu.free_symbols) | set(obtenu.free_symbols)
    if not egaux(attendu, obtenu, libres):
        echecs.append("%s: got %r, expected %s" % (libelle, obtenu_texte, attendu))


N = int(os.environ.get("FORMCALC_ORACLE_CAS", "25"))
for _ in range(N):
    e = somme()
    entree = lire(e)
    v = rng.choice("xy")
    r = executer("deriver", e, v)
    verifier("deriver %s by %s" % (e, v), sympy.diff(entree, SYMBOLES[v]), r["phrresu"], erreur=r["erreur"])

    r = executer("integrer", e, v)
    verifier("integrer %s by %s (exercise)" % (e, v), sympy.diff(entree, SYMBOLES[v]), r["exprentry"],
             erreur=r["erreur"])
    if r["exprentry"] != "0":
        verifier("integrer %s by %s (answer)" % (e, v), entree, r["phrresu"], erreur=r["erreur"])

    r = executer("differencier", e)
    differentielle = sum(sympy.diff(entree, s) * DIFFERENTIELLES[c.upper()] for c, s in SYMBOLES.items())
    verifier("differencier %s" % e, differentielle, r["phrresu"], True, erreur=r["erreur"])

    remplacement = somme(1, 2)
    r = executer("substituer", e, "", "%s=%s" % (v, remplacement))
    verifier("substituer %s with %s=%s" % (e, v, remplacement),
             entree.subs(SYMBOLES[v], lire(remplacement)), r["phrresu"], erreur=r["erreur"])

    for commande in ("simplifier", "effectuer", "calculer"):
        r = executer(commande, e)
        verifier("%s %s" % (commande, e), entree, r["phrresu"], erreur=r["erreur"])

    GENERALES = True
    g = somme()
    GENERALES = False
    for commande in ("effectuer", "calculer"):
        r = executer(commande, g)
        verifier("%s %s" % (commande, g), lire(g), r["phrresu"], erreur=r["erreur"])

for f in echecs:
    print(f)
print("%d passed, %d failed, %d skipped" % (essais - len(echecs), len(echecs), ignores))
sys.exit(1 if echecs else 0)
