#!/usr/bin/env python3
"""Checks formcalc's results against a computer algebra system.

Random expressions within the calculator's limits are given to each command
word; every result must agree in value with what SymPy computes from the
input (derivative, differential, substitution or the expression itself).
Usage: oracle.py <formcalc program>. Exit 77 when SymPy is missing.

oracle.py <formcalc program> --enregistrer <file> records the results of a
few thousand random requests (fixed seed) as the fixture with which the unit
tests check that results stay the same byte for byte; every result is
checked by value first, and nothing is recorded when one is wrong.
oracle.py <formcalc program> --controler <file> [k/n] checks by value the
results recorded in such a file, as they stand (with k/n, one line in n from
the k-th, so that n runs share the work).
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


def lire(texte, differentielles=False, evaluer=True):
    t = texte.replace("[", "(").replace("]", ")").replace(";", ",")
    locaux = dict(SYMBOLES)
    locaux.update(FONCTIONS)
    if differentielles:
        locaux.update(DIFFERENTIELLES)
    return parse_expr(t, local_dict=locaux, evaluate=evaluer)


def divise_par_zero(texte):
    """Whether a text divides by a group of value 0 somewhere, also where
    SymPy's own arithmetic absorbs it (9/(zoo*y) is 0 for SymPy)."""
    try:
        e = lire(texte, evaluer=False)
        if e.has(sympy.zoo, sympy.nan):
            return True
        return any(p.exp.is_negative and p.base.doit() == 0 for p in e.atoms(sympy.Pow))
    except Exception:
        return False


# ---------------------------------------------------------------- random expressions

def lettre():
    return rng.choice("xyza")


GENERALES = False  # max and min, which have no derivative notation SymPy reads


def base_puissance(profondeur):
    """A power's base: a letter, a sum, a product, or a call or group nested in it."""
    tirage = rng.random()
    if tirage < 0.3 or profondeur > 0:
        return lettre()
    if tirage < 0.4:
        return lettre() + "+1"
    if tirage < 0.5:
        return "%d*%s" % (rng.randint(2, 4), lettre())
    if tirage < 0.65:
        return "%s(%s)" % (rng.choice(["sin", "cos", "exp"]), rng.choice([lettre(), lettre() + "+1"]))
    if tirage < 0.75:
        return "%s*(%s+1)" % (lettre(), lettre())
    # The same letter twice, or a letter times or divided by a group.
    v = lettre()
    return rng.choice(["%s*%s", "%s*(%s+1)", "%s/(%s+1)", "%s*(2*%s)", "%s/(2*%s)", "%s*(%s-1)"]) % (
        v, rng.choice([v, lettre()]))


def decimal_negatif():
    """A decimal group or call whose value is mostly negative."""
    if rng.random() < 0.4:
        return "(-%s)" % rng.choice(["0.5", "1.5", "2.25", "0.25", "3.5"])
    fonction, arguments = rng.choice([("cos", ["2.0", "2.5", "3.0", "4.0", "1.0"]),
                                       ("sin", ["4.0", "5.0", "-0.5", "-1.5", "0.5"]),
                                       ("log", ["0.5", "0.25"])])
    return "%s(%s)" % (fonction, rng.choice(arguments))


def groupe_et_decimal():
    """A sum in parentheses multiplied or divided by a negative decimal, with
    plain factors around them."""
    groupe = "(%s%s%s)" % (lettre(), rng.choice("+-"), rng.choice([lettre(), str(rng.randint(1, 3))]))
    deux = [groupe, decimal_negatif()]
    rng.shuffle(deux)
    t = deux[0] + rng.choice("**/") + deux[1]
    if rng.random() < 0.4:
        t = rng.choice([lettre(), str(rng.randint(2, 5))]) + "*" + t
    if rng.random() < 0.4:
        t += rng.choice("**/") + lettre()
    return t


def division_nulle():
    """A monomial divided by a group whose value is 0."""
    t = rng.choice([lettre(), str(rng.randint(2, 5)), lettre() + "*" + lettre()])
    return t + "/" + groupe_nul() + rng.choice(["", "*" + lettre(), "/" + lettre()])


def groupe_nul():
    """A group whose value is 0."""
    t = rng.choice([lettre(), str(rng.randint(1, 3))])
    return "(%s-%s)" % (t, t)


def facteur(profondeur, apres_division=False):
    tirage = rng.random()
    if tirage < 0.42 or profondeur > 1:
        return lettre()
    if apres_division and tirage < 0.47:
        return groupe_nul()
    if tirage < 0.52:
        return str(rng.randint(2, 9))
    if tirage < 0.57:
        if GENERALES and rng.random() < 0.5:
            return "%s[%s;%s]" % (rng.choice(["max", "min"]), rng.choice(["2", "0.5", lettre()]),
                                  rng.choice(["3", "1.5", lettre()]))
        return rng.choice(["0.5", "1.5", "2.25"])
    if tirage < 0.72:
        return "%s(%s)" % (rng.choice(["sin", "cos", "exp", "log", "sh", "ch"]), somme(profondeur + 1, 2))
    if tirage < 0.87:
        return "puis[%d;%s]" % (rng.choice([-3, -2, -1, 2, 3]), base_puissance(profondeur))
    return "(%s)" % somme(profondeur + 1, 2)


def monome(profondeur):
    if profondeur == 0 and rng.random() < 0.08:
        return groupe_et_decimal()
    n = rng.randint(1, 4)
    t = facteur(profondeur)
    for _ in range(n - 1):
        op = rng.choice("**/")
        t += op + (lettre() if rng.random() < 0.4 else facteur(profondeur, op == "/"))
    return t


def somme(profondeur=0, termes=3):
    if profondeur == 0 and rng.random() < 0.05:
        # The same division by zero twice: it must not cancel silently.
        m = division_nulle()
        autres = "".join(rng.choice("+-") + monome(1) for _ in range(rng.randint(0, 1)))
        return m + autres + rng.choice(["-", "-", "+"]) + m
    t = monome(profondeur)
    for _ in range(rng.randint(0, termes - 1)):
        t += rng.choice("+-") + monome(profondeur)
    return t


def terme_indefini(v):
    """A monomial free of the letter v that divides by a group or call of
    value 0, or holds a factor of undefined value (a negative power of 0, a
    call of a division by zero), sometimes in a short sum."""
    autres = [c for c in "xyza" if c != v]
    u = rng.choice(autres)
    nul = rng.choice(["({u}-{u})", "(2*({u}-{u}))", "({w}*({u}-{u}))", "sin(0)", "log(1)", "sh({u}-{u})",
                      "(sin({u})-sin({u}))", "puis[2;{u}-{u}]"]).format(u=u, w=rng.choice(autres))
    indefini = rng.choice(["puis[-{k};{u}-{u}]", "sin(1/({u}-{u}))", "exp({w}/({u}-{u}))", "(1/({u}-{u}))",
                           "puis[-{k};sin(0)]"]).format(u=u, w=rng.choice(autres), k=rng.randint(1, 3))
    t = rng.choice([rng.choice(autres), str(rng.randint(2, 5)), rng.choice(autres) + "*" + rng.choice(autres),
                    "cos(%s)" % rng.choice(autres)])
    t += "/" + nul if rng.random() < 0.6 else "*" + indefini
    if rng.random() < 0.3:
        t += rng.choice("*/") + rng.choice(autres)
    tirage = rng.random()
    if tirage < 0.3:
        return t + rng.choice("+-") + monome(1)
    if tirage < 0.5:
        return monome(1) + rng.choice("+-") + t
    return t


def puissance_de(v):
    """A power whose base holds the letter v twice, or times or divided by a
    group, in a short sum."""
    autre = rng.choice([c for c in LETTRES if c != v])
    base = rng.choice(["{v}*{v}", "{k}*{v}", "{v}*({v}+1)", "{v}/({v}+1)", "{v}*({v}-1)", "{v}*(2*{w})",
                       "{v}/(2*{w})", "{w}*{v}*{v}"]).format(v=v, w=autre, k=rng.randint(2, 5))
    t = "puis[%d;%s]" % (rng.choice([-3, -2, -1, 2, 3]), base)
    if rng.random() < 0.4:
        t = autre + "*" + t
    if rng.random() < 0.3:
        t += rng.choice("+-") + monome(1)
    return t


def remplacement_tire():
    """A replacement for "substituer": 0, a number, or a short sum."""
    tirage = rng.random()
    if tirage < 0.1:
        return "0"
    if tirage < 0.35:
        return rng.choice(["2", "3", "-2", "1/2", "2/3", "-1/2", "0.5", "-1.5", "1", "-1"])
    return somme(1, 2)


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
        fin = subprocess.run([PROGRAMME], cwd=base, env=env, timeout=60,
                             stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
        if fin.returncode not in (0, 1):
            raise RuntimeError("formcalc ended with status %d on %s %r" % (fin.returncode, commande, expression))
        resultats = {"erreur": False, "remarques": [], "statut": fin.returncode}
        with open(journal, encoding="utf-8") as f:
            for ligne in f:
                evenement = json.loads(ligne)
                if evenement.get("titre") == "erreur":
                    resultats["erreur"] = True
                if evenement.get("titre") in ("erreur", "remarque"):
                    texte = evenement.get("titre") + ":" + evenement.get("texte", "")
                    if texte not in resultats["remarques"]:
                        resultats["remarques"].append(texte)
        # A refused request writes no result: it reads as an empty one.
        for nom in ("phrresu", "exprentry"):
            chemin = os.path.join(dossier, nom + ".prv")
            resultats[nom] = ""
            if os.path.exists(chemin):
                with open(chemin, "rb") as f:
                    resultats[nom] = f.read().decode("cp437")
        return resultats


# The points of comparison have their own generator, so that the requests
# drawn do not depend on the results of the program under test.
points = random.Random(int(os.environ.get("FORMCALC_ORACLE_GRAINE", "20261217")))


def egaux(a, b, libres):
    """Equal in value at a few random points (single precision results). The
    points are put in place before evaluating, which is many times faster
    than evalf's own substitution and precise enough for that bound."""
    for _ in range(4):
        point = {s: sympy.Float(points.uniform(0.3, 1.7)) for s in libres}
        try:
            va = complex(a.xreplace(point).evalf())
            vb = complex(b.xreplace(point).evalf())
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


def garde_indefini(texte, differentielles):
    """Whether a result keeps an undefined value (a division by zero), also
    where SymPy fails to build it (cosh(zoo) compares nan on the way)."""
    try:
        if lire(texte, differentielles).has(sympy.zoo, sympy.nan):
            return True
    except Exception:
        pass
    return divise_par_zero(texte)


def verifier(libelle, attendu, obtenu_texte, differentielles=False, erreur=False, source=None, entree_nulle=False):
    global essais, ignores
    if entree_nulle:
        # The input divides by zero: its derivative or differential has no
        # value, whatever the variable. The box says so, or the division is
        # kept in the result; it never vanishes silently.
        essais += 1
        if not (erreur or garde_indefini(obtenu_texte, differentielles)):
            echecs.append("%s: got %r without a box, expected a division by zero" % (libelle, obtenu_texte))
        return
    if source is not None and source.has(sympy.nan):
        ignores += 1  # 0/0 in the input: no value to derive
        return
    # An undefined value (a division by zero) must be said in a box or kept
    # in the result: it never vanishes silently, not even when two of them
    # cancel. SymPy's derivatives of an expression holding zoo come out nan
    # even where the term holding it is free of the variable: only zoo
    # counts for them.
    if source is None:
        indefini = attendu.has(sympy.zoo, sympy.nan)
    else:
        indefini = attendu.has(sympy.zoo) and not attendu.has(sympy.nan)
    if indefini and not erreur:
        essais += 1
        if not garde_indefini(obtenu_texte, differentielles):
            echecs.append("%s: got %r without a box, expected a division by zero" % (libelle, obtenu_texte))
        return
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


def verifier_resultat(commande, e, variable, substitution, r):
    """The result r of a request (live, or as recorded: then without status)
    checked by value against SymPy. A request that gives no result must have
    been refused with a box (and status 1)."""
    libelle = "%s %s [%s%s]" % (commande, e, variable, substitution)
    global essais, ignores
    if r["phrresu"] == "":
        if r["erreur"] and r.get("statut", 1) == 1:
            ignores += 1  # refused, as its box says
        else:
            essais += 1
            echecs.append("%s: no result, status %s, boxes %s" % (libelle, r.get("statut"), r["remarques"]))
        return
    if r.get("statut", 0) != 0:
        essais += 1
        echecs.append("%s: result %r written with status %s" % (libelle, r["phrresu"], r["statut"]))
        return
    try:
        entree = lire(e)
    except Exception:
        # SymPy may fail on a call of a division by zero (cosh(zoo)): such
        # an input has no value, and the box or a kept division is required.
        if not divise_par_zero(e):
            raise
        entree = sympy.zoo
    if commande in ("deriver", "integrer"):
        v = SYMBOLES[variable[0]]
        derivee = r["phrresu"] if commande == "deriver" else r["exprentry"]
        verifier(libelle, sympy.diff(entree, v), derivee, erreur=r["erreur"], source=entree,
                 entree_nulle=divise_par_zero(e))
        if commande == "integrer":
            # The answer is the expression itself, also when its derivative
            # is 0 (a constant is a primitive of 0).
            verifier(libelle + " (answer)", entree, r["phrresu"], erreur=r["erreur"])
    elif commande == "differencier":
        differentielle = sum(sympy.diff(entree, s) * DIFFERENTIELLES[c.upper()] for c, s in SYMBOLES.items())
        verifier(libelle, differentielle, r["phrresu"], True, erreur=r["erreur"], source=entree,
                 entree_nulle=divise_par_zero(e))
    elif commande == "substituer":
        v, remplacement = substitution.split("=", 1)
        verifier(libelle, entree.subs(SYMBOLES[v[0]], lire(remplacement)), r["phrresu"], erreur=r["erreur"])
    else:
        verifier(libelle, entree, r["phrresu"], erreur=r["erreur"])


def verifier_derivees(e, v):
    """"deriver" and "integrer" by v, and "differencier", of the expression e."""
    for commande, variable in (("deriver", v), ("integrer", v), ("differencier", "")):
        verifier_resultat(commande, e, variable, "", executer(commande, e, variable))


def verifier_tout(n):
    global GENERALES
    for _ in range(n):
        e = somme()
        v = rng.choice("xy")
        verifier_derivees(e, v)

        substitution = "%s=%s" % (v, remplacement_tire())
        verifier_resultat("substituer", e, "", substitution, executer("substituer", e, "", substitution))

        for commande in ("simplifier", "effectuer", "calculer"):
            verifier_resultat(commande, e, "", "", executer(commande, e))

        # A number put into a power's base, 0 and a negative exponent included.
        p = puissance_de(v)
        substitution = "%s=%s" % (v, rng.choice(["0", "0", "1", "2", "3", "-2", "1/2", "-1/2", "0.5", "-1.5"]))
        verifier_resultat("substituer", p, "", substitution, executer("substituer", p, "", substitution))

        GENERALES = True
        g = somme()
        GENERALES = False
        for commande in ("effectuer", "calculer"):
            verifier_resultat(commande, g, "", "", executer(commande, g))

        # A term that divides by zero and does not hold the variable: its
        # derivative by that variable keeps the division or says it.
        t = terme_indefini(v)
        if not divise_par_zero(t):
            echecs.append("%s: the oracle does not see its division by zero" % t)
        verifier_derivees(t, v)

        verifier_longue(v)


LONGUEURLIGNE = 511  # characters of a line as the prompts store it


def verifier_longue(v):
    """A request whose expression is about as long as a prompt's line: read
    whole up to 511 characters, refused with its box beyond, never computed
    cut."""
    cible = rng.randint(470, 550)
    if rng.random() < 0.3:
        e = lettre()  # the same term over and over: x+x+...+x
        while len(e) < cible:
            e += "+" + e[0]
    else:
        e = somme()
        while len(e) < cible:
            e += rng.choice("+-") + monome(0)
    commande = rng.choice(["deriver", "integrer", "differencier", "substituer", "simplifier", "effectuer",
                           "calculer"])
    variable = v if commande in ("deriver", "integrer") else ""
    substitution = "%s=%s" % (v, remplacement_tire()) if commande == "substituer" else ""
    r = executer(commande, e, variable, substitution)
    if len(e) <= LONGUEURLIGNE:
        verifier_resultat(commande, e, variable, substitution, r)
        return
    global essais
    essais += 1
    ecrits = r["phrresu"] != "" or (commande == "integrer" and r["exprentry"] != e)
    if ecrits or r["statut"] != 1 or r["remarques"] != ["erreur:expression trop longue"]:
        echecs.append("%s of %d characters %s: got %r, status %d, boxes %s, expected the box alone" %
                      (commande, len(e), e, r["phrresu"], r["statut"], r["remarques"]))


def enregistrer(chemin, n):
    """Requests over the seven command words and their results, one a line:
    command, expression, variable, substitution, result, exercise (integrer)
    and the error and remark boxes, separated by tabs, in code page 437."""
    global GENERALES
    lignes = []

    def noter(commande, expression, variable="", substitution=""):
        r = executer(commande, expression, variable, substitution)
        verifier_resultat(commande, expression, variable, substitution, r)
        exercice = r["exprentry"] if commande == "integrer" else ""
        champs = [commande, expression, variable, substitution, r["phrresu"], exercice, "|".join(r["remarques"])]
        assert not any("\t" in c or "\n" in c for c in champs), champs
        lignes.append("\t".join(champs))

    for _ in range(n):
        e = somme()
        v = rng.choice("xy")
        for commande in ("deriver", "integrer"):
            noter(commande, e, v)
        noter("differencier", e)
        remplacement = "0" if rng.random() < 0.1 else somme(1, 2)
        noter("substituer", e, "", "%s=%s" % (v, remplacement))
        for commande in ("simplifier", "effectuer", "calculer"):
            noter(commande, e)
        GENERALES = True
        g = somme()
        GENERALES = False
        for commande in ("effectuer", "calculer"):
            noter(commande, g)
    if echecs:
        print("\n".join(echecs))
        print("%d wrong results: nothing recorded" % len(echecs))
        sys.exit(1)
    with open(chemin, "wb") as f:
        f.write(("\n".join(lignes) + "\n").encode("cp437"))
    print("%d requests recorded in %s" % (len(lignes), chemin))


def controler(chemin, tranche, tranches):
    """Checks by value the results recorded in the file, as they stand: of
    its lines, those whose number is tranche modulo tranches."""
    with open(chemin, "rb") as f:
        lignes = f.read().decode("cp437").splitlines()
    for ligne in lignes[tranche - 1::tranches]:
        commande, expression, variable, substitution, resultat, exercice, boites = ligne.split("\t")
        remarques = boites.split("|") if boites else []
        r = {"phrresu": resultat, "exprentry": exercice, "remarques": remarques,
             "erreur": any(b.startswith("erreur:") for b in remarques)}
        verifier_resultat(commande, expression, variable, substitution, r)


if len(sys.argv) == 4 and sys.argv[2] == "--enregistrer":
    rng.seed(int(os.environ.get("FORMCALC_TEMOINS_GRAINE", "9")))
    enregistrer(sys.argv[3], int(os.environ.get("FORMCALC_TEMOINS_CAS", "320")))
    sys.exit(0)

if len(sys.argv) in (4, 5) and sys.argv[2] == "--controler":
    tranche, tranches = map(int, (sys.argv[4] if len(sys.argv) == 5 else "1/1").split("/"))
    controler(sys.argv[3], tranche, tranches)
    for f in echecs:
        print(f)
    print("%d recorded results right, %d wrong, %d not checked" % (essais - len(echecs), len(echecs), ignores))
    sys.exit(1 if echecs else 0)

verifier_tout(int(os.environ.get("FORMCALC_ORACLE_CAS", "25")))
for f in echecs:
    print(f)
print("%d passed, %d failed, %d skipped" % (essais - len(echecs), len(echecs), ignores))
sys.exit(1 if echecs else 0)
