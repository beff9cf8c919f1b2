// ---------------------------------------------------------------- the server

class Refusal extends Error {
    constructor(message, path, status)
    {
        super(message);
        this.path = path || '';
        this.status = status || 0;
    }
}

async function api(method, address, body)
{
    const options = {method, headers: {'X-Showtool-Token': token}};
    if (body !== undefined) {
        options.headers['Content-Type'] = 'application/json';
        options.body = JSON.stringify(body);
    }
    let response;
    try {
        response = await fetch(address, options);
    } catch {
        throw new Refusal('The editor\'s server does not answer: is showtool edit still running?');
    }
    const isJson = (response.headers.get('Content-Type') || '').includes('json');
    if (!response.ok) {
        const answer = isJson ? await response.json().catch(() => ({})) : {};
        throw new Refusal(
            answer.error || `${method} ${address}: ${response.status} ${response.statusText}`, answer.path,
            response.status);
    }
    return isJson ? response.json() : response.blob();
}

// Runs requests of one kind so that only the newest one's answer is used: an
// answer that arrives after a newer request was made is dropped.
class Newest {
    constructor() { this.latest = 0; }
    async run(request, use, fail)
    {
        const id = ++this.latest;
        try {
            const answer = await request();
            if (id === this.latest) {
                use(answer);
            }
        } catch (refusal) {
            if (id === this.latest && fail) {
                fail(refusal);
            }
        }
    }
}

// Shows a fetched PNG in an <img>, releasing the previous object address.
function showBlob(img, blob)
{
    const old = img.src;
    img.src = URL.createObjectURL(blob);
    if (old.startsWith('blob:')) {
        URL.revokeObjectURL(old);
    }
}

