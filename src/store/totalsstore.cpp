#include "store/totalsstore.h"

namespace tv {

QList<SyukeiKousyuRec> SyukeiKousyuList;
QList<KeisanSyoRec> KeisanSyoList;

} // namespace tv
