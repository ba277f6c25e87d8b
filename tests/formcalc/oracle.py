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
import cmath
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
LONGUEURLIGNE = 511  # characters of a line as the prompts store it
rng = random.Random(int(os.environ.get("FORMCALC_ORACLE_GRAINE", "20261217")))


def puis(n, x):
    # A whole exponent written with a point (0.0, 2.0) is that integer: SymPy
    # would leave 0**0.0 unevaluated and give it the value 0, while 0**0 is 1.
    if isinstance(n, sympy.Float) and n == int(n):
        n = sympy.Integer(int(n))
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
        resultats = {"erreur": False, "remarques": [], "statut": fin.returncode, "refus": []}
        with open(journal, encoding="utf-8") as f:
            for ligne in f:
                evenement = json.loads(ligne)
                if evenement.get("titre") == "erreur":
                    resultats["erreur"] = True
                if evenement.get("titre") in ("erreur", "remarque"):
                    texte = evenement.get("titre") + ":" + evenement.get("texte", "")
                    if texte not in resultats["remarques"]:
                        resultats["remarques"].append(texte)
                if evenement.get("e") == "boite" and refus_de(evenement):
                    resultats["erreur"] = True
                    resultats["refus"].append(evenement.get("texte", ""))
        # A refused request writes no result: the file is then absent.
        for nom in ("phrresu", "exprentry"):
            chemin = os.path.join(dossier, nom + ".prv")
            resultats[nom + "_absent"] = not os.path.exists(chemin)
            resultats[nom] = "" if resultats[nom + "_absent"] else open(chemin, "rb").read().decode("cp437")
        verifier_refus(commande, expression, variable, substitution, resultats)
        return resultats


# ---------------------------------------------------------------- refused requests

# Boxes after which no result is given: a text that is no expression, and
# values out of the calculator's range.
REFUS_FORME = ("parenthèses manquantes", "trop de parenthèses fermantes", "crochet droit manquant",
               "crochet gauche manquant", "*/ et /* n'ont pas de sens", "argument vide", "terme manquant",
               "opérateur manquant", "le caractère de code", "puis demande deux arguments", "trop d'arguments",
               "rien à substituer", "pas un produit de nombre", "la variable doit être une lettre",
               "une substitution s'écrit", "les majuscules sont réservées aux différentielles")
REFUS_VALEUR = ("je ne calcule pas des valeurs supérieures à 1000000", "je ne calcule pas des valeurs aussi proches de 0")
# The remark after which a derivative is not given: its partial sum is no
# result.
REFUS_REMARQUE = ("je ne calcule pas la dérivée d'un produit de plus de 10 facteurs",)
# Boxes of the calculator's own limits: an input line longer than a prompt
# stores, a text grown past 2047 characters, more symbols than its tables
# hold. What is past them is not computed.
REFUS_LIMITE = ("expression trop longue", "nom de variable trop long", "trop de fonctions ou de parenthèses")
# False while a malformed text is being tried.
BIEN_FORME = True


def refus_de(evenement):
    texte = evenement.get("texte", "")
    if texte == "pas un produit de nombre":
        return True  # its caption is the list that is no product
    if evenement.get("titre") == "remarque" and texte in REFUS_REMARQUE:
        return True
    return evenement.get("titre") == "erreur" and texte.startswith(REFUS_FORME + REFUS_VALEUR + REFUS_LIMITE)


def verifier_refus(commande, expression, variable, substitution, r):
    """A refused request shows its box and writes nothing; a well-formed
    request is never refused as malformed."""
    libelle = "%s %r [%s%s]" % (commande, expression, variable, substitution)
    if r["refus"] and not r["phrresu_absent"]:
        echecs.append("%s: refused (%s) but wrote %r" % (libelle, r["refus"][0], r["phrresu"]))
    if r["refus"] and r["statut"] != 1:
        echecs.append("%s: refused (%s) with status %d" % (libelle, r["refus"][0], r["statut"]))
    if r["refus"] and commande == "integrer" and r["exprentry"] != expression:
        echecs.append("%s: refused (%s) but changed the expression to %r" % (libelle, r["refus"][0], r["exprentry"]))
    if BIEN_FORME and any(t.startswith(REFUS_FORME) for t in r["refus"]):
        echecs.append("%s: a well-formed request refused (%s)" % (libelle, r["refus"][0]))
    if r["phrresu_absent"] and not r["refus"] and commande in ("deriver", "differencier", "integrer", "calculer",
                                                                  "effectuer", "simplifier"):
        echecs.append("%s: no result and no box saying why" % libelle)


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
        if not cmath.isfinite(va) and not cmath.isfinite(vb):
            continue  # undefined at this point on both sides (min[3;a]-a as divisor)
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


def substitue_par_zero(e, v, remplacement):
    """Whether putting the replacement in place of v, as written, makes a
    divisor 0 in a text that divides by none ((sin(a)/x)*x with x=0), which
    SymPy's own value hides by cancelling first."""
    texte = re.sub(r"(?<![A-Za-z])%s(?![A-Za-z])" % re.escape(v), "(%s)" % remplacement, e)
    return divise_par_zero(texte) and not divise_par_zero(e)


def verifier(libelle, attendu, obtenu_texte, differentielles=False, erreur=False, source=None, entree_nulle=False,
             indefini_possible=False):
    global essais, ignores
    if indefini_possible and (erreur or garde_indefini(obtenu_texte, differentielles)):
        # The substitution divides by zero: a box or a kept division says
        # so; a value is right only where it is the cancelled expression's.
        essais += 1
        return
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
        verifier(libelle, entree.subs(SYMBOLES[v[0]], lire(remplacement)), r["phrresu"], erreur=r["erreur"],
                 indefini_possible=substitue_par_zero(e, v[0], remplacement))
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


# ---------------------------------------------------------------- nested functions, zero powers, signs, bytes

MOTS = ("deriver", "integrer", "differencier", "calculer", "substituer", "effectuer", "simplifier")


def base_simple():
    return rng.choice([lettre(), lettre(), lettre() + "+1", "2*" + lettre(), str(rng.randint(2, 3))])


def generale_imbriquee(derivable):
    """A general function inside another's brackets, up to three levels,
    within a short sum; max and min only where no derivative is taken."""
    def interieure(niveau):
        if niveau < 2 and rng.random() < 0.3:
            base = interieure(niveau + 1)
        else:
            base = base_simple()
        if not derivable and rng.random() < 0.4:
            return "%s[%s;%s]" % (rng.choice(["max", "min"]), rng.choice([base, str(rng.randint(1, 3)), "1.5"]),
                                  rng.choice([base_simple(), str(rng.randint(1, 3))]))
        return "puis[%d;%s]" % (rng.choice([-1, 2, 2, 3]), base)

    dedans = interieure(0)
    autour = rng.choice(["{g}", "{g}+{v}", "{v}*{g}", "{g}-{v}", "exp({g})", "sin({g})", "{g}/{v}"]).format(
        g=dedans, v=lettre())
    if not derivable and rng.random() < 0.2:
        t = "puis[%s;%s]" % (rng.choice(["max[1;2]", "min[3;2]", "max[1;2;3]"]), base_simple())
    else:
        t = "puis[%d;%s]" % (rng.choice([-1, 2, 2, 3]), autour)
    if rng.random() < 0.4:
        t = rng.choice([lettre(), str(rng.randint(2, 4))]) + rng.choice("*/") + t
    if rng.random() < 0.4:
        t += rng.choice("+-") + monome(1)
    return t


def puissance_de_zero():
    """A power of a base whose value is 0, the exponent negative, 0 or
    positive, decimal, fraction or whole; and the same by substitution."""
    exposant = rng.choice(["-1.5", "-0.5", "-1/2", "-2", "-1", "0", "0", "0.0", "1", "2", "0.5", "1.5"])
    base = rng.choice(["0", "b-b", "(x-x)", "2*(y-y)", "z-z"])
    t = rng.choice(["puis[{e};{b}]", "puis[{e};{b}]*{v}", "{v}*puis[{e};{b}]+1", "puis[{e};{b}]+{v}"]).format(
        e=exposant, b=base, v=lettre())
    u = rng.choice(["puis[{e};t-1]", "a*puis[{e};t-1]+t", "y*puis[{e};t]+1"]).format(e=exposant)
    return exposant, t, u, ("t=0" if "t]" in u else "t=1")


def valeur_exposant(exposant):
    return float(sympy.sympify(exposant))


def verifier_puissance_de_zero():
    exposant, t, u, substitution = puissance_de_zero()
    negatif = valeur_exposant(exposant) < 0
    essais_ = [("calculer", t, "", ""), ("effectuer", t, "", ""), ("substituer", u, "", substitution)]
    for commande, expression, variable, ligne in essais_:
        r = executer(commande, expression, variable, ligne)
        libelle = "%s %s [%s]" % (commande, expression, ligne)
        if negatif and commande != "effectuer":
            # 0 to a negative power divides by zero: the box says so where
            # powers are computed ("effectuer" keeps them as written).
            global essais
            essais += 1
            if "erreur:division par zéro" not in r["remarques"]:
                echecs.append("%s: got %r without the division by zero box" % (libelle, r["phrresu"]))
            continue
        attendu = lire(expression)
        if ligne:
            attendu = attendu.subs(sympy.Symbol("t"), int(ligne[2:]))
        verifier(libelle, attendu, r["phrresu"], erreur=r["erreur"])
    if not negatif:
        verifier_derivees(t, rng.choice("xy"))


def paires_de_signes(texte):
    """Two signs, or three, after some "*" and "/" of a text (x*--y, a/-+2)."""
    r = ""
    for c in texte:
        r += c
        if c in "*/" and rng.random() < 0.6:
            r += rng.choice(["--", "-+", "+-", "++", "---", "-+-"])
    return r


# Letters of the code page whose bytes the calculator uses as its own codes.
OCTETS_CODES = "Çüéâäàåçêë" + "│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞"


def texte_mal_forme():
    """A text that is no expression: one the calculator must refuse."""
    e = monome(1)
    grand = "1" + "0" * rng.randint(309, 340)
    return rng.choice([
        "sin(%s" % e, "%s)*%s" % (e, lettre()), "(%s" % e, "%s*(%s" % (lettre(), e), "1.2.3*%s" % e,
        "%s+1.2.3" % e, ".*%s" % lettre(), "1..2*%s" % lettre(), "puis[2]", "puis[2;%s;%s]" % (lettre(), lettre()),
        "min[3;]", "max[;2]*%s" % lettre(), "puis[;%s]" % lettre(), "f[]", "max[1;2;3;4]", "%s*" % e, "%s+" % e,
        "*%s" % e, "%s*/%s" % (lettre(), lettre()), "(%s)(%s)" % (lettre(), lettre()), "(%s)%s" % (lettre(), lettre()),
        "%s]" % lettre(), "puis[2;%s" % lettre(), "(%s+)*%s" % (lettre(), lettre()), "%s*()" % lettre(),
        "1%s*%s" % (lettre(), lettre()), "(%s+1)*1e4" % lettre(), "0%s+1" % lettre(), "2.5%s" % lettre(),
        "2(%s+1)" % lettre(), "%s.5" % lettre(), "%s+%s" % (grand, lettre()), "%s*%s" % (lettre(), grand),
        "%s*%s" % (rng.choice(OCTETS_CODES), e), "%s+%s" % (e, rng.choice(OCTETS_CODES)),
        "puis[2;%s]*%s" % (lettre(), rng.choice(OCTETS_CODES)),
    ])


def remplacement_mal_forme():
    return rng.choice(["", " ", "(", "a+", "1.2.3", "puis[2]", "(a", "a)", "1x", rng.choice(OCTETS_CODES),
                       "sin(", "*a", "2*-"])


def verifier_refuse(commande, expression, variable="", substitution=""):
    """A malformed request: its box, no result, the expression kept."""
    global BIEN_FORME, essais
    BIEN_FORME = False
    r = executer(commande, expression, variable, substitution)
    BIEN_FORME = True
    essais += 1
    if not r["refus"]:
        echecs.append("%s %r [%s%s]: got %r without a refusal box" % (commande, expression, variable, substitution,
                                                                         r["phrresu"]))


# Control bytes and bytes above 126 other than the calculator's codes.
OCTETS_ETRANGERS = [chr(b) for b in list(range(27, 32)) + [127]] + [
    bytes([b]).decode("cp437") for b in list(range(138, 179)) + list(range(199, 256))]


def petit_nombre():
    """A number below 0.1 that six decimals would round far off or to 0."""
    chiffres = rng.choice(["1", "15", "4", "25", "123", "9"])
    return "0." + "0" * rng.randint(1, 9) + chiffres


def verifier_petits_nombres():
    """A small coefficient, term or divisor keeps its value."""
    global essais
    c = petit_nombre()
    v = lettre()
    forme = rng.choice(["{c}*{v}", "{v}*{c}", "{c}+{v}", "{v}/{c}", "{v}-{c}*{v}*{v}", "{c}*{v}*{v}"])
    e = forme.format(c=c, v=v)
    valeur_c = sympy.Rational(c)
    for commande in ("calculer", "simplifier", "effectuer", "deriver"):
        r = executer(commande, e, v)
        essais += 1
        if r["refus"]:
            if not any(t.startswith(REFUS_VALEUR) for t in r["refus"]):
                echecs.append("%s %s: refused (%s)" % (commande, e, r["refus"][0]))
            continue
        attendu = lire(e)
        if commande == "deriver":
            attendu = sympy.diff(attendu, SYMBOLES[v])
        try:
            ecart = sympy.expand(lire(r["phrresu"]) - attendu)
        except Exception:
            echecs.append("%s %s: unreadable result %r" % (commande, e, r["phrresu"]))
            continue
        # Each coefficient of the difference is within the float's rounding
        # of the small number (six significant digits written).
        for coef in sympy.Poly(ecart, *[SYMBOLES[s] for s in LETTRES]).coeffs() if ecart != 0 else []:
            reference = valeur_c if forme != "{v}/{c}" else 1 / valeur_c
            if abs(float(coef)) > 1e-5 * float(abs(reference)):
                echecs.append("%s %s: got %r" % (commande, e, r["phrresu"]))
                break


def verifier_grands_entiers():
    """Whole numbers that products, powers and substitutions may push past
    what a float holds exactly: the exact value, or the box of the limit."""
    global essais
    a, b = rng.randint(900, 9999), rng.randint(900, 9999)
    v = rng.choice("xy")
    forme, commande, ligne = rng.choice([
        ("{a}*{b}+{v}", "calculer", ""), ("{a}*{b}*{v}", "simplifier", ""),
        ("puis[3;{v}+{a}]", "calculer", ""), ("({a}*{v}+1)*({b}*{v}+3)", "effectuer", ""),
        ("puis[3;a]+{v}", "substituer", "a={a}"), ("a*a*{b}+{v}", "substituer", "a={a}")])
    e = forme.format(a=a, b=b, v=v)
    ligne = ligne.format(a=a)
    r = executer(commande, e, v, ligne)
    essais += 1
    if r["refus"]:
        if not any(t.startswith(REFUS_VALEUR) for t in r["refus"]):
            echecs.append("%s %s [%s]: refused (%s)" % (commande, e, ligne, r["refus"][0]))
        return
    attendu = lire(e)
    if ligne:
        attendu = attendu.subs(SYMBOLES["a"], a)
    try:
        exact = sympy.expand(lire(r["phrresu"]) - attendu) == 0
    except Exception:
        exact = False
    if not exact:
        echecs.append("%s %s [%s]: got %r" % (commande, e, ligne, r["phrresu"]))


def verifier_zero_par_max():
    """A zero reached through max or min, under a division or a negative
    power: the division by zero box in every word."""
    global essais
    zero = rng.choice(["max[0;-{k}]", "min[0;{k}]", "max[-{k};min[0;{k}]]", "sin(max[0;-{k}])"]).format(
        k=rng.randint(1, 5))
    v = rng.choice("xy")
    forme = rng.choice(["{v}/{z}", "puis[-1;{z}]", "{v}+1/{z}", "{v}*puis[-0.5;{z}]+1", "puis[-2;{z}]*{v}"])
    e = forme.format(v=v, z=zero)
    for commande in MOTS:
        ligne = "a=%s" % zero if commande == "substituer" else ""
        expression = forme.format(v=v, z="a") if commande == "substituer" else e
        r = executer(commande, expression, v, ligne)
        essais += 1
        if "erreur:division par zéro" not in r["remarques"] and not r["refus"]:
            echecs.append("%s %s [%s%s]: got %r without the division by zero box" % (
                commande, expression, v, ligne, r["phrresu"]))


def verifier_formes(n):
    for _ in range(n):
        # Nested general functions, computed right or refused.
        for commande in ("calculer", "effectuer"):
            g = generale_imbriquee(False)
            r = executer(commande, g)
            verifier("%s %s" % (commande, g), lire(g), r["phrresu"], erreur=r["erreur"])
        v = rng.choice("xy")
        g = generale_imbriquee(True)
        verifier_derivees(g, v)
        remplacement = remplacement_tire()
        substitution = "%s=%s" % (v, remplacement)
        verifier_resultat("substituer", g, "", substitution, executer("substituer", g, "", substitution))

        # Zero bases under negative, zero and positive exponents.
        verifier_puissance_de_zero()

        # Two signs after "*" or "/", in every command word.
        e = paires_de_signes(somme(1, 2))
        verifier_derivees(e, v)
        entree = lire(e)
        substitution = "%s=%s" % (v, remplacement)
        verifier_resultat("substituer", e, "", substitution, executer("substituer", e, "", substitution))
        for commande in ("simplifier", "effectuer", "calculer"):
            r = executer(commande, e)
            verifier("%s %s" % (commande, e), entree, r["phrresu"], erreur=r["erreur"])

        # Texts that are no expression, bytes of the calculator's codes,
        # numbers written against names and numbers out of range.
        for commande in rng.sample(MOTS, 3):
            if commande == "substituer":
                verifier_refuse(commande, texte_mal_forme(), "", "x=2")
                verifier_refuse(commande, somme(1, 2), "", "x=" + remplacement_mal_forme())
                verifier_refuse(commande, somme(1, 2), "", rng.choice(OCTETS_CODES) + "=2")
            else:
                verifier_refuse(commande, texte_mal_forme(), rng.choice("xy"))
                if commande in ("deriver", "integrer"):
                    verifier_refuse(commande, somme(1, 2), rng.choice(OCTETS_CODES))

        # Control bytes and letters of the code page, in the expression, the
        # variable and the substitution.
        etranger = rng.choice(OCTETS_ETRANGERS)
        e = somme(1, 2)
        p = rng.randint(0, len(e))
        commande = rng.choice(MOTS)
        verifier_refuse(commande, e[:p] + etranger + e[p:], v, "%s=2" % v if commande == "substituer" else "")
        verifier_refuse(rng.choice(["deriver", "integrer"]), e, rng.choice([etranger, v + etranger, etranger + v]))
        verifier_refuse("substituer", e, "", rng.choice(["%s=2%s", "%s=%s", "%s%s=2"]) % (v, etranger))

        # Variables and substitution lines that are no letter, no "=" with
        # an expression; capitals in a differential.
        verifier_refuse(rng.choice(["deriver", "integrer"]), e, rng.choice(["", "+", "(", "2", ".", "*"]))
        verifier_refuse("substituer", e, "", rng.choice([".=3", "%s==3" % v, "=3", "2=%s" % v, "%sy=3" % v,
                                                         "(=1", "%s=1=2" % v, "%s=b,c" % v, "%s=a<b" % v,
                                                         "%s=a{b}" % v, "%s=b$" % v]))
        verifier_refuse("differencier", rng.choice(["X*x", "x+Y", "sin(A*x)", "puis[2;Z]"]))

        # Small numbers, huge exponents, zeros through max and min, products
        # of more than ten factors.
        verifier_petits_nombres()
        exposant = rng.choice([rng.randint(2048, 10 ** 6), rng.randint(10 ** 6 + 1, 10 ** 12)]) * rng.choice([1, -1])
        verifier_refuse("calculer", rng.choice(["puis[%d;x]", "y*puis[%d;x+1]", "puis[%d;x]+1"]) % exposant)
        if abs(exposant) > 10 ** 6:
            verifier_refuse(rng.choice(["deriver", "integrer"]), "puis[%d;x]" % exposant, "x")
        verifier_zero_par_max()
        verifier_grands_entiers()
        facteurs = "x*" + "*".join(rng.choice(["x", "y", "a", "sin(x)"]) for _ in range(rng.randint(10, 13)))
        for commande, variable in (("deriver", "x"), ("integrer", "x"), ("differencier", "")):
            verifier_refuse(commande, rng.choice(["{f}", "{f}+1", "cos({f})"]).format(f=facteurs), variable)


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
verifier_formes(int(os.environ.get("FORMCALC_ORACLE_CAS", "25")))
for f in echecs:
    print(f)
print("%d passed, %d failed, %d skipped" % (essais - len(echecs), len(echecs), ignores))
sys.exit(1 if echecs else 0)
