#!/usr/bin/env python3
"""Random calls of the number-theory, series and puzzle built-ins through vorlan_run.

    tests/fuzz/fuzz_calls.py SEED COUNT [name,name,...]

Each input runs in a process of its own (TMO seconds, default 3; ULIM, default a 2.5 GB
address-space limit, set ULIM="" for a sanitizer build; JOBS processes at a time; RUN names
the runner, default build/vorlan_run). Prints one line per input that hung, ended with a
status other than 0, wrote a sanitizer or exception text, "inf"/"nan" it was not given,
more than 2 MB, or took more than 2 s. Run it from a scratch folder: Collatz and
print3x1Maps append to log files in the working directory."""
import os, random, subprocess, sys, concurrent.futures as cf, re, time

RUN = os.environ.get("RUN", os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "build", "vorlan_run"))
TIMEOUT = float(os.environ.get("TMO", "3"))
SEP = "\u241e"

ARITY = {
 "nextprime":1,"prevprime":1,"nextMRprime":1,"prevMRprime":1,"listpseudoprimes":1,"Primes":1,"p":1,
 "index_of_prime":1,"pi":1,"list_pi_x":2,"goldbach":1,"isprime":1,"iscomposite":1,
 "Factorise":1,"Factorial":1,"EulerVarphi":1,"mobius":1,"q_duanwu":1,"q_DuanwuPlus":1,"Jacobi":2,"Legendre":2,
 "binary2decimal":1,"binary2graycode":1,"decimal2binary":1,"decimal2hex":1,"hex2decimal":1,"octal2decimal":1,
 "decimal2octal":1,"graycode2binary":1,"xor":2,"any2decimal":2,"decimal2any":2,"exp":1,"ln":1,"log":1,
 "printSeries":4,"sum":4,"printRecursiveSeries":4,"eq24":4,"solve":4,"cubicsum":2,"cubicsum2":3,
 "solve_n3plus_until_m3_eq_p3":2,"solve_x3plusy3_zn":2,"IndefiniteEquation":2,"Collatz":1,"print3x1Maps":2,"subset":2,
}
ATOMS = ["", " ", "0", "1", "2", "3", "-1", "-5", "+5", "0-5", "-0", "+0", "00", "007", "0.5", "1.5", "-1.5", ".5", "5.",
 "1|2", "-1|2", "3|1", "1|0", "0|0", "10^1000", "10^100", "2^64-1", "2^64", "2^64+1", "2^63", "2^63-1", "2^32", "2^31", "2^31-1",
 "4294967297", "18446744073709551615", "18446744073709551616", "18446744073709551617", "9223372036854775807",
 "9223372036854775808", "-9223372036854775808", "99999999999999999999", "1e5", "1E5", "x", "a", "n", "abc", "pi", "e",
 "(", ")", "((1)", "(1))", "1+", "*", "x^2", "n^2", "n", "2^10000", "10^18", "10^19", "10^20", "10^7", "10^8", "10^9",
 "10000000", "100000000", "1000000000", "1000000000000", "4369", "561", "1105", "97", "100", "1000", "65537", "2147483647",
 "inf", "Inf", "nan", "-2^31", "-2^63", "3.14159", "1e-5", "0x1F", "ff", "FF", "zz", "1010", "-1010", "1;2", ",", ";",
 "sqrt(2)", "p(3)", "nextprime(10)", "Factorial(5)", "10!", "5!", "-(-3)", "--3", "++3", "0.0", "-0.0", "000000000000000000000001",
 "123456789012345678901234567890", "36", "37", "16", "8", "-2", "-16", "1000001", "999999999", "x+1", "2*x", "x/2", "1/x",
 "n!", "show", "\\n", "\\t", "\\b", "linenumber", "...", "x^2==4", "x==2", "a_n", "a_{n+1}==a_n+1", "a_1=2", "expand", "n^n", "2^n", "x!", "x^x", "10^x", "x*x", "1;", ";5", "1,2,...,100", "\t1", "1 2", "12345678901234567890123", "6", "24", "13", "10", "4", "99", "31", "-x", "$", "\"", "'", "\\", "é", "∞",
]
PREFIXES = ["a=[1,2;3,4]\n", "n=5\n", "x=1|2\n", "a=10^30\n", ":mode=fraction\nn=1|3\n", ":mode=fraction\n", ":mode=polyn\n", "setprecision(0)\n", "setprecision(1)\n", "setprecision(100)\n"]

def gen_call(rng, name):
    k = ARITY[name]
    r = rng.random()
    if r < 0.08: n = 0
    elif r < 0.16: n = k + 1
    elif r < 0.2: n = max(0, k - 1)
    elif r < 0.23: n = k + 2
    else: n = k
    args = [rng.choice(ATOMS) for _ in range(n)]
    if rng.random() < 0.1 and args:
        args[rng.randrange(len(args))] = str(rng.randrange(-10**6, 10**6))
    if rng.random() < 0.1 and args:
        args[rng.randrange(len(args))] = str(rng.randrange(0, 10**rng.randrange(1, 40)))
    text = name + "(" + ",".join(args) + ")"
    r = rng.random()
    if r < 0.03: text = text[:-1]
    elif r < 0.05: text = text + ")"
    elif r < 0.07: text = "a=" + text
    elif r < 0.09: text = text + "+1"
    elif r < 0.1: text = name
    elif r < 0.11: text = name + "()()"
    elif r < 0.12: text = name + "((" + ",".join(args) + ")"
    elif r < 0.13: text = name + "(" + ";".join(args) + ")"
    if rng.random() < 0.1: text = text + ";" + gen_call(rng, rng.choice(list(ARITY))).split("\n")[-1]
    return rng.choice(PREFIXES) + text

def run_one(inp):
    t0 = time.time()
    try:
        p = subprocess.run(["bash", "-c", os.environ.get("ULIM", "ulimit -v 2500000; ") + "exec " + RUN], input=(inp + "\n").encode(),
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=TIMEOUT)
        dt = time.time() - t0
        return inp, p.returncode, p.stdout.decode("utf-8", "replace"), p.stderr.decode("utf-8", "replace"), dt
    except subprocess.TimeoutExpired as e:
        return inp, "TIMEOUT", (e.stdout or b"").decode("utf-8", "replace"), "", TIMEOUT

BAD = re.compile(r"\b(inf|Inf|INF|nan|NaN|NAN)\b|terminate|exception|bad_alloc|std::|ERROR: AddressSanitizer|runtime error|Segmentation|Aborted|what\(\)")

def classify(res):
    inp, rc, out, err, dt = res
    issues = []
    if rc == "TIMEOUT": issues.append("HANG")
    elif rc != 0: issues.append("RC=%s" % rc)
    o = out + err[:20000]
    if re.search(r"inf|nan", inp, re.I): o = re.sub(r"\b(inf|Inf|INF|nan|NaN|NAN)\b", "", o)
    if BAD.search(o): issues.append("BADTEXT")
    if len(out) > 2_000_000: issues.append("HUGEOUT")
    if dt > 2.0 and rc != "TIMEOUT": issues.append("SLOW%.1f" % dt)
    return issues

def main():
    seed = int(sys.argv[1]) if len(sys.argv) > 1 else int(time.time())
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 500
    names = sys.argv[3].split(",") if len(sys.argv) > 3 else list(ARITY)
    rng = random.Random(seed)
    print("seed", seed, flush=True)
    inputs = sorted(set(gen_call(rng, rng.choice(names)) for _ in range(count)))
    with cf.ThreadPoolExecutor(int(os.environ.get("JOBS", "3"))) as ex:
        for res in ex.map(run_one, inputs):
            iss = classify(res)
            if iss:
                inp, rc, out, err, dt = res
                o = out + err[:20000]
                if re.search(r"inf|nan", inp, re.I): o = re.sub(r"\b(inf|Inf|INF|nan|NaN|NAN)\b", "", o)
                m = BAD.search(o)
                print("%s\t%r\t%s" % (",".join(iss), inp, (m.string[max(0,m.start()-150):m.end()+150] if m else out[-300:]).replace("\n", "\\n")), flush=True)

if __name__ == "__main__":
    main()
